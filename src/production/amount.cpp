/*
 * Does decimal arithmetic on integers: a value is held as a count of 10^-8 units in 128 bits, so
 * 1.5 is 150000000. Text and variants are read into that count, products and quotients are rounded
 * back to it, and all text output starts from the rounded count.
 */
#include "production/amount.h"

namespace production {

namespace {

constexpr int places = 8;

__int128 pow10(int n) {
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides with the quotient rounded half away from zero.
__int128 divide_rounded(__int128 value, __int128 divisor) {
    // The sign is set aside so that rounding works on magnitudes: -5 / 2 gives 2 remainder 1, 1 *
    // 2 >= 2 lifts it to 3, and the result is -3.
    const bool negative = (value < 0) != (divisor < 0);
    __int128 a = value < 0 ? -value : value;
    const __int128 d = divisor < 0 ? -divisor : divisor;
    __int128 q = a / d;
    if ((a % d) * 2 >= d)
        ++q;
    return negative ? -q : q;
}

QChar latin_digit(QChar c) {
    const ushort u = c.unicode();
    if (u >= 0x06F0 && u <= 0x06F9)  // Persian digits
        return QChar(u'0' + (u - 0x06F0));
    if (u >= 0x0660 && u <= 0x0669)  // Arabic-Indic digits
        return QChar(u'0' + (u - 0x0660));
    if (u == 0x066B)  // Arabic decimal separator
        return QChar(u'.');
    return c;
}

// Takes a magnitude, as a negative value would skip the loop and give an empty text;
// QString::number has no 128-bit form.
QString digits_of(__int128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

}  // namespace

amount amount::from_whole(qint64 v) { return raw(__int128(v) * pow10(places)); }

amount amount::read(const QString& text) {
    QString s;
    for (QChar c : text) {
        // Grouping marks and blanks are dropped wherever they stand, so "1,234.5" reads as 1234.5.
        if (c == u',' || c == u' ' || c == QChar(0x066C) || c == QChar(0x060C) || c == QChar(0x00A0) || c == u'\t')
            continue;
        s += latin_digit(c);
    }
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    __int128 whole = 0;
    int digits = 0;
    // Persian and Arabic-Indic digits are already Latin here; another script's digit ends the
    // number, as any other character does.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        // Stops adding digits once the value reaches 10^28, so it stays below 10^29 and still fits
        // 128 bits when multiplied by 10^8.
        if (whole < pow10(28))
            whole = whole * 10 + (s[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    __int128 fraction = 0;
    int fraction_digits = 0;
    bool round_up = false;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            const int d = s[i].unicode() - u'0';
            if (fraction_digits < places) {
                fraction = fraction * 10 + d;
                ++fraction_digits;
            } else if (fraction_digits == places) {
                // Only the ninth decimal decides the rounding: 0.123456785 becomes 0.12345679, and
                // later decimals are ignored.
                round_up = d >= 5;
                ++fraction_digits;
            }
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return {};
    // Pads the fraction to eight places: "12.5" gives 12 * 10^8 + 5 * 10^7 = 1250000000.
    __int128 v = whole * pow10(places) + fraction * pow10(places - std::min(fraction_digits, places));
    if (round_up)
        ++v;
    return raw(negative ? -v : v);
}

amount amount::from_variant(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return from_whole(v.toLongLong());
    // The 'f' format writes no exponent, at which read() would stop.
    case QMetaType::Double:
    case QMetaType::Float:
        // The driver has already made it a double; six decimals is the
        // widest scale of the formulas' columns.
        return read(QString::number(v.toDouble(), 'f', 6));
    default:
        return read(v.toString());
    }
}

// The raw product carries the scale twice, so one 10^8 is divided out: 1.5 * 2 is 3 * 10^16 / 10^8
// = 300000000, which is 3.
amount amount::operator*(const amount& o) const {
    // Both factors of the formulas stay far below 10^15, so the product of
    // the two scaled values fits the 128 bits before it is scaled back.
    return raw(divide_rounded(v_ * o.v_, pow10(places)));
}

// The count is unscaled, so the quotient keeps its scale: 10 / 3 gives 3.33333333. A zero count
// gives a default amount.
amount amount::divided(qint64 count) const {
    if (count == 0)
        return {};
    return raw(divide_rounded(v_, count));
}

amount amount::rounded(int scale) const {
    if (scale >= places)
        return *this;
    // For 2.345 at scale 2 the step is 10^6: 234500000 / 10^6 rounds to 235, and multiplying back
    // gives 2.35.
    const __int128 step = pow10(places - scale);
    return raw(divide_rounded(v_, step) * step);
}

QString amount::text(int scale) const {
    const __int128 r = rounded(scale).v_;
    // The sign is read after rounding, so -0.004 at two decimals gives "0.00" without a minus.
    const bool negative = r < 0;
    const __int128 a = negative ? -r : r;
    const __int128 unit = pow10(places);
    QString s = digits_of(a / unit);
    if (scale > 0) {
        // The padding restores leading zeros: 1.05 at scale 2 leaves 5 here, written as "05".
        QString f = digits_of((a % unit) / pow10(places - scale));
        s += QChar(u'.') + f.rightJustified(scale, u'0');
    }
    return negative ? QChar(u'-') + s : s;
}

QString amount::plain() const {
    QString s = text(places);
    // The text still has its point here, so trimming stops there and 100 keeps its own zeros.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// In the decimal part '0' and '#' both allow a digit, but only '0' forces one: 1234.5 under
// "#,##0.##" gives "1,234.5". A value that rounds to zero gives an empty text when the pattern has
// no '0'.
QString amount::formatted(const QString& pattern) const {
    const int point = pattern.indexOf(u'.');
    const QString integer_part = point < 0 ? pattern : pattern.left(point);
    const QString decimal_part = point < 0 ? QString() : pattern.mid(point + 1);
    const int max_decimals = int(decimal_part.count(u'0') + decimal_part.count(u'#'));
    const int min_decimals = int(decimal_part.count(u'0'));
    const bool grouped = integer_part.contains(u',');
    const bool zero_shows = pattern.contains(u'0');
    const amount r = rounded(max_decimals);
    if (r.is_zero() && !zero_shows)
        return {};
    QString s = r.text(max_decimals);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    QString whole = s, fraction;
    if (const int p = s.indexOf(u'.'); p >= 0) {
        whole = s.left(p);
        fraction = s.mid(p + 1);
    }
    while (fraction.size() > min_decimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Under "#.00" the value 0.5 becomes ".50".
    if (whole == QStringLiteral("0") && !integer_part.contains(u'0'))
        whole.clear();
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    QString out = whole;
    if (!fraction.isEmpty())
        out += QChar(u'.') + fraction;
    if (out.isEmpty())
        out = QStringLiteral("0");
    return negative ? QChar(u'-') + out : out;
}

}  // namespace production
