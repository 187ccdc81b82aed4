#include "base_data/activity/amount_text.h"

namespace activity {
namespace {

using big = __int128;

// A decimal as digits and a scale: 12.34 is (1234, 2).
struct decimal {
    big digits = 0;
    int scale = 0;
};

decimal parse(const QString& text) {
    decimal d;
    const QString t = text.trimmed();
    bool negative = false, point = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            negative = c == QLatin1Char('-');
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c.isDigit() && d.scale < 18) {
            d.digits = d.digits * 10 + c.digitValue();
            if (point)
                ++d.scale;
        } else if (c.isDigit()) {
            continue;  // beyond the places any column keeps
        } else {
            return {};
        }
    }
    if (negative)
        d.digits = -d.digits;
    return d;
}

big power(int n) {
    big p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero.
big divide_rounded(big a, big b) {
    const bool negative = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    big q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return negative ? -q : q;
}

decimal rounded(decimal d, int decimals) {
    if (d.scale <= decimals)
        return {d.digits * power(decimals - d.scale), decimals};
    return {divide_rounded(d.digits, power(d.scale - decimals)), decimals};
}

QString grouped(big whole) {
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

QString text_of(const decimal& d) {
    big v = d.digits < 0 ? -d.digits : d.digits;
    QString s;
    const big p = power(d.scale);
    QString whole;
    big w = v / p;
    do {
        whole.prepend(QChar(u'0' + static_cast<int>(w % 10)));
        w /= 10;
    } while (w > 0);
    s = whole;
    if (d.scale > 0) {
        QString fraction = QString::number(static_cast<qint64>(v % p)).rightJustified(d.scale, QLatin1Char('0'));
        s += QLatin1Char('.') + fraction;
    }
    return (d.digits < 0 ? QStringLiteral("-") : QString()) + s;
}

}  // namespace

QString round_amount(const QString& decimal_text, int decimals) { return text_of(rounded(parse(decimal_text), decimals)); }

QString format_amount(const QString& decimal_text, const QString& pattern) {
    const bool two_places = pattern.contains(QLatin1Char('.'));
    const decimal d = rounded(parse(decimal_text), two_places ? 2 : 0);
    const bool negative = d.digits < 0;
    const big v = negative ? -d.digits : d.digits;
    if (!two_places) {
        if (v == 0)
            return {};
        return (negative ? QStringLiteral("-") : QString()) + grouped(v);
    }
    QString out = grouped(v / 100) + QLatin1Char('.') + QChar(u'0' + static_cast<int>(v % 100 / 10));
    if (v % 10 != 0)
        out += QChar(u'0' + static_cast<int>(v % 10));
    return (negative ? QStringLiteral("-") : QString()) + out;
}

QString divide_amount(const QString& amount, const QString& quantity) {
    const decimal a = parse(amount);
    const decimal q = parse(quantity);
    if (q.digits == 0)
        return QStringLiteral("0");
    // (a / 10^sa) / (q / 10^sq) in hundredths.
    const big result = divide_rounded(a.digits * power(q.scale + 2), q.digits * power(a.scale));
    return text_of({result, 2});
}

}  // namespace activity
