#include "production/costing/decimal_text.h"
#include "production/costing/number_reading.h"

namespace production {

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
db::decimal leading_number(const QString& text, bool exponent) {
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
    return db::decimal::from_text(QStringView(s).left(i));
}

}  // namespace

db::decimal read_decimal(const QString& text) { return leading_number(text, false); }

db::decimal read_number_with_exponent(const QString& text) { return leading_number(text, true); }

QString plain_text(const db::decimal& value) {
    QString s = value.to_string();
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString formatted_text(const db::decimal& value, const QString& pattern) {
    const int point = pattern.indexOf(u'.');
    const QString integer_part = point < 0 ? pattern : pattern.left(point);
    const QString decimal_part = point < 0 ? QString() : pattern.mid(point + 1);
    const int max_decimals = int(decimal_part.count(u'0') + decimal_part.count(u'#'));
    const int min_decimals = int(decimal_part.count(u'0'));
    const bool grouped = integer_part.contains(u',');
    const bool zero_shows = pattern.contains(u'0');
    const db::decimal r = value.rounded(max_decimals);
    if (r.is_zero() && !zero_shows)
        return {};
    QString s = r.to_string(max_decimals);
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
    if (whole == QStringLiteral("0") && !integer_part.contains(u'0'))
        whole.clear();
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    QString out = whole;
    if (!fraction.isEmpty())
        out += QChar(u'.') + fraction;
    if (out.isEmpty())
        out = QStringLiteral("0");
    return negative && !r.is_zero() ? QChar(u'-') + out : out;
}

db::decimal rounded_to_even(const db::decimal& v, int scale) {
    // A half of 10^-scale is exact at the quotient's 20 places only up to 19
    // places; past them the tie cannot be told and a half goes away from
    // zero, as rounded() takes it. Below 0 places it is a whole rounding.
    if (scale < 0 || scale >= db::decimal::division_scale)
        return v.rounded(scale);
    return v.rounded_half_even(scale);
}

}  // namespace production
