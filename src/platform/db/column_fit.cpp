/*
 * Compares a typed text with the limits of a column type and builds the Persian refusal, or gives
 * an empty text when the value fits. Both refusal functions that take a type ask exceeded_limit,
 * which splits a number into digit strings and compares those, so a number far beyond 64 bits is
 * judged without overflow. The type comes from the caller or from a process-wide register:
 * remember_column_type fills it and typed_value_refusal reads it, so a type must be remembered
 * before its column can be checked by name.
 */
#include "platform/db/column_fit.h"

#include "platform/db/decimal.h"

#include <QHash>
#include <QMutex>

namespace db {

namespace {

// "Tolid" with "Doreh" and "tolid" with "DOREH" both give "tolid.doreh", so the writer and the
// reader of the register meet on one key.
QString key_of(const QString& table, const QString& column) {
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// Both functions that touch the map take the lock first; new ones must do the same.
struct type_register {
    QMutex lock;
    QHash<QString, column_type> types;
};
// A local static is built on the first call, so the register is ready even for a caller that runs
// during static initialisation.
type_register& declared() {
    static type_register r;
    return r;
}

// The whole digits of a typed number and its sign, or nullopt for a text
// that is no number.
struct typed_number {
    // Leading zeros are gone, so its length is the count of digits that matter; empty for 0 and
    // for ".5".
    QString whole;
    QString fraction;
    bool negative = false;
};
std::optional<typed_number> number_of(const QString& typed) {
    QString t = typed.trimmed();
    // Commas go wherever they stand: "1,234" is read as 1234.
    t.remove(QLatin1Char(','));
    typed_number n;
    if (t.startsWith(QLatin1Char('-'))) {
        n.negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    // Only the first point splits the number. In "1.2.3" the fraction becomes "2.3", and its point
    // fails the digit test below.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    // Refuses blanks, a lone sign and a lone point, while "5." and ".5" still count as numbers.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Only the ASCII digits pass; a Persian digit makes the text no number here.
    for (const QString& part : {whole, fraction})
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
    qsizetype first = 0;
    while (first < whole.size() && whole.at(first) == QLatin1Char('0'))
        ++first;
    n.whole = whole.mid(first);
    n.fraction = fraction;
    return n;
}

// The range of an integer kind as digit texts, compared by length then text.
struct whole_range {
    const char* largest;
    const char* smallest;  // without its sign; empty: no negative number
};
// The negative side reaches one further than the positive, so each has its own digits. A kind that
// is no integer gets nullopt.
std::optional<whole_range> range_of(type_kind kind) {
    switch (kind) {
    case type_kind::tinyint:
        return whole_range{"255", ""};
    case type_kind::smallint:
        return whole_range{"32767", "32768"};
    case type_kind::int_:
        return whole_range{"2147483647", "2147483648"};
    case type_kind::bigint:
        return whole_range{"9223372036854775807", "9223372036854775808"};
    default:
        return std::nullopt;
    }
}
// Right only for digits without leading zeros: "100000" is above "32767" by length alone, "32768"
// by text at equal length.
bool above(const QString& digits, const QString& limit) {
    return digits.size() != limit.size() ? digits.size() > limit.size() : digits > limit;
}

// A comma goes in where the digits still to come are a multiple of three: 4 whole digits and scale
// 2 give "9,999.99", 0 and 2 give "0.99".
QString limit_of_numeric(int whole_digits, int scale) {
    QString whole;
    for (int i = 0; i < whole_digits; ++i) {
        if (i > 0 && (whole_digits - i) % 3 == 0)
            whole += QLatin1Char(',');
        whole += QLatin1Char('9');
    }
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return scale > 0 ? whole + QLatin1Char('.') + QString(scale, QLatin1Char('9')) : whole;
}

// Whether the number, rounded to `scale` places as it is stored, needs more
// whole digits than it was typed with: 9999999999999.995 in a column of 13
// whole digits and two places.
bool rounds_past(const typed_number& n, int whole_digits, int scale) {
    // With fewer whole digits there is room for the carry, and a fraction within the scale is not
    // rounded at all.
    if (n.whole.size() != whole_digits || n.fraction.size() <= scale)
        return false;
    const QString typed = (n.whole.isEmpty() ? QStringLiteral("0") : n.whole) + QLatin1Char('.') + n.fraction;
    const std::optional<decimal> value = decimal::parse(typed);
    if (!value)
        return false;
    // The limit is the first number with one digit too many. For numeric(4,2), 99.996 rounds to
    // 100.00 and reaches 10^2, so it does not fit.
    const decimal limit(boost::multiprecision::pow(decimal::integer(10), static_cast<unsigned>(whole_digits)), 0);
    return value->rounded(scale) >= limit;
}

}  // namespace

namespace {

// The limit a typed value goes past in a column of `type` (the characters
// of a text, the largest number), or nothing when it fits.
std::optional<QString> exceeded_limit(const column_type& type, const QString& typed) {
    if (typed.isEmpty())
        return std::nullopt;
    if ((type.kind == type_kind::char_ || type.kind == type_kind::varchar) && type.size > 0) {
        // The system trims what it stores; blanks around a text never count.
        if (typed.trimmed().size() > type.size)
            return QString::number(type.size) + characters_word;
        return std::nullopt;
    }
    const std::optional<typed_number> n = number_of(typed);
    if (!n)
        return std::nullopt;
    if ((type.kind == type_kind::numeric && type.size > 0) || type.kind == type_kind::money) {
        const int scale = type.effective_scale();
        // Money counts as numeric(19,4), which leaves 19 - 4 = 15 whole digits; numeric(15,2)
        // leaves 13.
        const int whole_digits = type.kind == type_kind::money ? 15 : type.size - type.scale;
        if (n->whole.size() > whole_digits || rounds_past(*n, whole_digits, scale))
            return limit_of_numeric(whole_digits, scale);
        return std::nullopt;
    }
    if (const std::optional<whole_range> r = range_of(type.kind)) {
        const QString limit = QString::fromLatin1(n->negative ? r->smallest : r->largest);
        // For tinyint any negative number is refused with the limit 255, but "-0" passes because
        // its whole part is empty.
        if (n->negative && limit.isEmpty() && !n->whole.isEmpty())
            return QString::fromLatin1(r->largest);
        // For smallint, "-32768" equals its limit and passes; "-32769" is refused, and the notice
        // still shows 32767, the largest number.
        if (!limit.isEmpty() && above(n->whole, limit))
            return QString::fromLatin1(r->largest);
    }
    return std::nullopt;
}

}  // namespace

QString size_refusal(const column_type& type, const QString& typed) {
    const std::optional<QString> limit = exceeded_limit(type, typed);
    return limit ? too_large_notice + *limit : QString();
}

QString column_size_refusal(const QString& column, const column_type& type, const QString& value) {
    const std::optional<QString> limit = exceeded_limit(type, value);
    if (!limit)
        return {};
    if (type.is_text())
        return column_too_large_notice(column, *limit);
    return number_too_large_notice(value.trimmed(), column, *limit);
}

QString column_too_large_notice(const QString& column, const QString& limit) {
    // A text's limit already ends in the blank of characters_word; a bare number gets one here, so
    // the notice closes with a single blank either way.
    return QStringLiteral(" مقدار ستون ") + column + QStringLiteral(" از اندازه مجاز بيشتر است ..... حداكثر ") +
           limit + (limit.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "));
}

QString number_too_large_notice(const QString& value, const QString& column, const QString& limit) {
    QString text = QStringLiteral(" مقدار ") + value;
    if (!column.isEmpty())
        text += QStringLiteral(" در ستون ") + column;
    text += QStringLiteral(" از اندازه مجاز بيشتر است ");
    if (!limit.isEmpty())
        text += QStringLiteral("..... حداكثر ") + limit + QLatin1Char(' ');
    return text;
}

QString largest_whole_number(const column_type& type) {
    if (type.kind == type_kind::numeric && type.size > 0)
        return limit_of_numeric(type.size - type.scale, type.scale);
    if (type.kind == type_kind::money)
        return limit_of_numeric(15, 4);
    // Integer limits come as plain digits, without the commas limit_of_numeric puts in.
    if (const std::optional<whole_range> r = range_of(type.kind))
        return QString::fromLatin1(r->largest);
    return {};
}

// A second call for the same column replaces the type.
void remember_column_type(const QString& table, const QString& column, const column_type& type) {
    type_register& r = declared();
    QMutexLocker hold(&r.lock);
    r.types.insert(key_of(table, column), type);
}

std::optional<column_type> declared_column_type(const QString& table, const QString& column) {
    type_register& r = declared();
    QMutexLocker hold(&r.lock);
    const auto it = r.types.constFind(key_of(table, column));
    if (it == r.types.constEnd())
        return std::nullopt;
    // The type is copied while the lock is held, so the caller's copy outlives later changes to
    // the register.
    return *it;
}

QString typed_value_refusal(const QString& table, const QString& column, const QString& typed) {
    const std::optional<column_type> type = declared_column_type(table, column);
    return type ? size_refusal(*type, typed) : QString();
}

}  // namespace db
