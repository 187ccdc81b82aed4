#include "platform/db/decimal_text.h"
#include "platform/db/number_reading.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace db {

namespace {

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

bool latin_digit_at(const QString& s, int i) { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; }

}  // namespace

namespace {

// The longest leading number of the text, read as read_decimal says; with
// `exponent` an exponent of up to three digits counts too.
decimal leading_number(const QString& text, bool exponent) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == u',' || c == u' ' || c == QChar(0x066C) || c == QChar(0x060C) || c == QChar(0x00A0) || c == u'\t' ||
            c == u'\n' || c == u'\r')
            continue;
        s += latin_digit(c);
    }
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int digits = 0;
    while (latin_digit_at(s, i)) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (latin_digit_at(s, i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    // At most three digits of exponent: a typed "1e999999" would otherwise
    // ask for a million-digit number.
    if (exponent && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        int j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            ++j;
        const int first = j;
        while (latin_digit_at(s, j) && j - first < 3)
            ++j;
        if (j > first && !latin_digit_at(s, j))
            i = j;
    }
    return decimal::from_text(QStringView(s).left(i));
}

}  // namespace

decimal read_decimal(const QString& text) { return leading_number(text, false); }

decimal read_number_with_exponent(const QString& text) { return leading_number(text, true); }

QString plain_text(const decimal& value) {
    QString s = value.to_string();
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

bool is_plain_text(QStringView text, const decimal& value) {
    const std::optional<qint64> units = value.small_units();
    const int scale = value.scale();
    // The digits of the units; a point before the last `scale` of them, with
    // zeros before them so that it has a digit before it, as to_string()
    // writes them; then the fraction's trailing zeros dropped.
    char digits[24];
    const unsigned long long magnitude =
        !units ? 0 : *units < 0 ? 0ULL - static_cast<unsigned long long>(*units) : static_cast<unsigned long long>(*units);
    const int count = units ? static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits) : 0;
    const int zeros = std::max(scale + 1 - count, 0);
    char16_t made[64];
    if (!units || 2 + zeros + count > int(std::size(made)))
        return text == plain_text(value);
    const int whole = count + zeros - scale;
    int n = 0;
    if (*units < 0)
        made[n++] = u'-';
    for (int k = 0; k < zeros + count; ++k) {
        if (k == whole)
            made[n++] = u'.';
        made[n++] = char16_t(k < zeros ? u'0' : char16_t(digits[k - zeros]));
    }
    if (scale > 0) {
        while (made[n - 1] == u'0')
            --n;
        if (made[n - 1] == u'.')
            --n;
    }
    const QStringView shown(made, n);
    return text == (shown == u"-0" ? QStringView(u"0") : shown);
}

QString formatted_text(const decimal& value, const QString& pattern) {
    // A grid shows thousands of figures under one pattern: read it in one
    // pass and write the text once.
    int max_decimals = 0;
    int min_decimals = 0;
    bool grouped = false;
    bool whole_zero_shows = false;
    bool point = false;
    for (const QChar c : pattern) {
        if (c == u'.' && !point) {
            point = true;
        } else if (point && (c == u'0' || c == u'#')) {
            ++max_decimals;
            if (c == u'0')
                ++min_decimals;
        } else if (!point && c == u',') {
            grouped = true;
        } else if (!point && c == u'0') {
            whole_zero_shows = true;
        }
    }
    const bool zero_shows = whole_zero_shows || min_decimals > 0;
    const decimal r = value.rounded(max_decimals);
    if (r.is_zero() && !zero_shows)
        return {};
    const QString s = r.to_string();
    const bool negative = r.sign() < 0;
    const qsizetype whole_from = negative ? 1 : 0;
    const qsizetype point_at = max_decimals > 0 ? s.size() - max_decimals - 1 : s.size();
    qsizetype fraction_to = s.size();
    while (fraction_to - (point_at + 1) > min_decimals && s[fraction_to - 1] == u'0')
        --fraction_to;
    const qsizetype fraction = std::max<qsizetype>(fraction_to - (point_at + 1), 0);
    qsizetype whole = point_at - whole_from;
    if (whole == 1 && s[whole_from] == u'0' && !whole_zero_shows && fraction == 0)
        whole = 0;  // a fraction keeps its leading zero: "0.5", never ".5"
    if (whole == 0 && fraction == 0)
        return negative ? QStringLiteral("-0") : QStringLiteral("0");
    const qsizetype separators = grouped && whole > 0 ? (whole - 1) / 3 : 0;
    QString out;
    out.reserve(qsizetype(negative) + whole + separators + (fraction > 0 ? fraction + 1 : 0));
    if (negative)
        out += u'-';
    for (qsizetype k = 0; k < whole; ++k) {
        if (separators > 0 && k > 0 && (whole - k) % 3 == 0)
            out += u',';
        out += s[point_at - whole + k];
    }
    if (fraction > 0) {
        out += u'.';
        out += QStringView(s).mid(point_at + 1, fraction);
    }
    return out;
}

decimal rounded_to_even(const decimal& v, int scale) {
    // A half of 10^-scale is exact at the quotient's 20 places only up to 19
    // places; past them the tie cannot be told and a half goes away from
    // zero, as rounded() takes it. Below 0 places it is a whole rounding.
    if (scale < 0 || scale >= decimal::division_scale)
        return v.rounded(scale);
    return v.rounded_half_even(scale);
}

}  // namespace db
