#include "viewers/totals/figures.h"

#include "platform/db/decimal_text.h"
#include "platform/db/number_reading.h"

namespace viewers::totals {

db::decimal read_number(const QString& text) { return db::read_number_with_exponent(text); }

QString signed_text(qint64 number) {
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

QString signed_text(const db::decimal& number) {
    const QString plain = db::plain_text(number);
    return number.sign() < 0 ? plain : QStringLiteral(" ") + plain;
}

namespace {

// Whether a picture is digit places alone ("#" and ","): a whole number
// through it is its digits, grouped by threes where it has a ",", and a
// zero shows nothing.
bool hashes_alone(const QString& picture, bool& grouped) {
    grouped = false;
    for (QChar c : picture) {
        if (c == u',')
            grouped = true;
        else if (c != u'#')
            return false;
    }
    return !picture.isEmpty();
}

// A whole number of machine size through a picture of hashes alone, written
// straight from its digits: the lines of a long document show thousands.
QString whole_through_hashes(qint64 n, bool grouped) {
    if (n == 0)
        return {};
    char16_t out[32];
    int at = 32;
    // The magnitude as unsigned: the smallest qint64 has no positive twin.
    quint64 m = n < 0 ? 0 - static_cast<quint64>(n) : static_cast<quint64>(n);
    int digits = 0;
    while (m != 0) {
        if (grouped && digits != 0 && digits % 3 == 0)
            out[--at] = u',';
        out[--at] = static_cast<char16_t>(u'0' + m % 10);
        m /= 10;
        ++digits;
    }
    if (n < 0)
        out[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(out + at), 32 - at);
}

}  // namespace

QString pictured(const db::decimal& figure, const QString& picture) {
    bool grouped = false;
    const db::decimal limit(qint64(999999999999999999));
    if (figure.scale() == 0 && hashes_alone(picture, grouped) && figure <= limit && figure >= -limit)
        return whole_through_hashes(figure.to_int64(), grouped);
    return db::formatted_text(figure, picture);
}

db::decimal round_even(const db::decimal& figure, int places) { return db::rounded_to_even(figure, places); }

QColor sign_colour(const db::decimal& figure) { return figure.sign() > 0 ? positive_colour : negative_colour; }

QString blank_zero(const QString& stored) {
    const QString t = stored.trimmed();
    return t == QStringLiteral("0") ? QString() : t;
}

QString stored_text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString blank_zero_number(const QVariant& value) {
    const qint64 n = value.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

bool stored_zero(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong() == 0;
    case QMetaType::QString: {
        const QStringView t = QStringView(*static_cast<const QString*>(v.constData())).trimmed();
        if (t.isEmpty() || t == u"0")
            return true;
        const std::optional<db::decimal> d = db::decimal::parse(t);
        return d && d->is_zero();
    }
    default: return v.isNull() || db::decimal::from_variant(v).is_zero();
    }
}

QString figure_cell(const QVariant& value, const QString& picture) {
    if (stored_zero(value))
        return {};
    return pictured(db::decimal::from_variant(value), picture);
}

QString plain_figure(const QVariant& value, bool blank_zero) {
    if (blank_zero && stored_zero(value))
        return {};
    return db::plain_text(value.isNull() ? db::decimal() : db::decimal::from_variant(value));
}

}  // namespace viewers::totals
