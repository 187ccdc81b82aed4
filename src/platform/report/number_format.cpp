#include "platform/report/number_format.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace report {

namespace {

struct pattern_section {
    QString prefix;
    QString suffix;
    int min_integer_digits = 0;
    int min_decimals = 0;
    int max_decimals = 0;
    bool grouped = false;
    bool percent = false;
};

pattern_section parse_section(QStringView text) {
    pattern_section p;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0) first = i;
            last = i;
        } else if (c == u'.' && first < 0 && i + 1 < text.size() && (text[i + 1] == u'#' || text[i + 1] == u'0')) {
            first = last = i;  // a pattern such as ".00" starts at its point
        }
    }
    if (first < 0) {  // no digit places: the whole text is the prefix
        p.prefix = text.toString();
        p.percent = text.contains(u'%');
        return p;
    }
    p.prefix = text.first(first).toString();
    p.suffix = text.sliced(last + 1).toString();
    p.percent = p.prefix.contains(u'%') || p.suffix.contains(u'%');
    const QStringView digits = text.sliced(first, last - first + 1);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView integer = point < 0 ? digits : digits.first(point);
    const QStringView fraction = point < 0 ? QStringView{} : digits.sliced(point + 1);
    p.grouped = integer.contains(u',');
    // Leading zeros: every "0" place from the first one on.
    if (auto z = integer.indexOf(u'0'); z >= 0)
        for (auto c : integer.sliced(z))
            if (c == u'0' || c == u'#') ++p.min_integer_digits;
    bool optional_seen = false;
    for (auto c : fraction) {
        if (c == u'0') {
            ++p.max_decimals;
            if (!optional_seen) p.min_decimals = p.max_decimals;
        } else if (c == u'#') {
            ++p.max_decimals;
            optional_seen = true;
        }
    }
    return p;
}

// The figure written in one pass: the prefix, a sign, the whole part
// padded to its least digits and grouped in thousands, the fraction with
// its optional trailing zeros dropped, the suffix. A list formats a figure
// a cell, so nothing is made on the way but the text itself.
QString apply(const pattern_section& p, db::decimal value, bool with_sign) {
    if (p.percent) value *= 100;
    // The digits of |value| rounded to the places kept, halves away from
    // zero; the value is exact (a double came in through its 15 significant
    // digits, so 2.675 is 2.675 and rounds to 2.68).
    const QString digits = value.abs().rounded(p.max_decimals).to_string();
    const QStringView text(digits);
    const qsizetype point = text.indexOf(u'.');
    QStringView integer = point < 0 ? text : text.first(point);
    QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    while (fraction.size() > p.min_decimals && fraction.endsWith(u'0')) fraction.chop(1);
    // A fraction keeps its leading zero ("0.000054", never ".000054"): a
    // figure that starts at its point reads, in a right-to-left cell, as a
    // whole number with a point at its end.
    if (integer == u"0" && p.min_integer_digits == 0 && fraction.isEmpty()) integer = {};
    const qsizetype padding = std::max<qsizetype>(0, p.min_integer_digits - integer.size());
    const qsizetype whole = padding + integer.size();
    if (whole == 0 && fraction.isEmpty() && p.prefix.isEmpty() && p.suffix.isEmpty()) return {};
    const auto zero = [](QChar c) { return c == u'0'; };
    const bool is_zero = std::all_of(integer.begin(), integer.end(), zero) && std::all_of(fraction.begin(), fraction.end(), zero);
    const bool negative = with_sign && value.sign() < 0 && !is_zero && (whole > 0 || !fraction.isEmpty());
    QString out;
    out.reserve(p.prefix.size() + 1 + whole + whole / 3 + 1 + fraction.size() + p.suffix.size());
    out += p.prefix;
    if (negative) out += u'-';
    for (qsizetype i = 0; i < whole; ++i) {
        if (p.grouped && i > 0 && (whole - i) % 3 == 0) out += u',';
        out += i < padding ? QChar(u'0') : integer[i - padding];
    }
    if (!fraction.isEmpty()) {
        out += u'.';
        out += fraction;
    }
    out += p.suffix;
    return out;
}

}  // namespace

QString format_number(double value, const QString& pattern) {
    if (std::isnan(value)) return {};
    if (pattern.isEmpty() || !std::isfinite(value)) return QString::number(value, 'g', 15);
    return format_decimal(db::decimal::from_double(value), pattern);
}

namespace {

// A pattern read into its sections: positive; negative, when given and not
// empty; zero, when given.
struct parsed_pattern {
    QString text;
    pattern_section positive;
    std::optional<pattern_section> negative;
    std::optional<pattern_section> zero;
};

parsed_pattern parse_pattern(const QString& pattern) {
    parsed_pattern out;
    out.text = pattern;
    const auto sections = QStringView(pattern).split(u';');
    out.positive = parse_section(sections[0]);
    if (sections.size() >= 2 && !sections[1].isEmpty()) out.negative = parse_section(sections[1]);
    if (sections.size() >= 3) out.zero = parse_section(sections[2]);
    return out;
}

// A report formats its many figures with a few patterns: each is read once
// and kept, the last ones used first.
const parsed_pattern& pattern_of(const QString& pattern) {
    thread_local std::vector<parsed_pattern> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].text != pattern) continue;
        if (i > 0) std::swap(kept[i], kept[0]);
        return kept[0];
    }
    if (kept.size() >= 16) kept.pop_back();
    kept.insert(kept.begin(), parse_pattern(pattern));
    return kept[0];
}

}  // namespace

QString format_decimal(const db::decimal& value, const QString& pattern) {
    if (pattern.isEmpty()) return QVariant::fromValue(value).toString();
    const parsed_pattern& p = pattern_of(pattern);
    if (value.is_zero() && p.zero) return apply(*p.zero, db::decimal(), false);
    if (value.sign() < 0 && p.negative) return apply(*p.negative, -value, false);
    return apply(p.positive, value, true);
}

std::optional<db::decimal> exact_number(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<db::decimal>()) return value.value<db::decimal>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(value.toDouble())) return std::nullopt;
        [[fallthrough]];
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return db::decimal::from_variant(value);
    default: return db::decimal::parse(value.toString().trimmed());
    }
}

QString format_value(const QVariant& value, const QString& pattern) {
    if (value.isNull()) return {};
    if (pattern.isEmpty()) {
        // The decimal the double stands for, written out: never an exponent.
        if ((value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) &&
            std::isfinite(value.toDouble()))
            return db::decimal::from_double(value.toDouble()).to_string();
        return value.toString();
    }
    // Decimal text (a grid cell, PostgreSQL's numeric) is read as the exact
    // number it writes, never through a double.
    if (const auto d = exact_number(value)) return format_decimal(*d, pattern);
    return value.toString();
}

}  // namespace report
