#include "viewers/totals/figures.h"

#include "production/costing/decimal_text.h"

namespace viewers::totals {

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

bool ignored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u',' || c == QChar(0x00A0) ||
           c == QChar(0x066C) || c == QChar(0x060C);
}

bool digit_at(const QString& s, qsizetype i) { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; }

}  // namespace

db::decimal read_number(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!ignored(c))
            s += latin_digit(c);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int digits = 0;
    while (digit_at(s, i)) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (digit_at(s, i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            ++j;
        // At most three digits of exponent: a typed "1e999999" would
        // otherwise ask for a million-digit number.
        const qsizetype first = j;
        while (digit_at(s, j) && j - first < 3)
            ++j;
        if (j > first && !digit_at(s, j))
            i = j;
    }
    const std::optional<db::decimal> value = db::decimal::parse(QStringView(s).left(i));
    return value ? *value : db::decimal();
}

QString signed_text(qint64 number) {
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

QString signed_text(const db::decimal& number) {
    const QString plain = production::plain_text(number);
    return number.sign() < 0 ? plain : QStringLiteral(" ") + plain;
}

QString pictured(const db::decimal& figure, const QString& picture) { return production::formatted_text(figure, picture); }

db::decimal round_even(const db::decimal& figure, int places) { return production::rounded_to_even(figure, places); }

QColor sign_colour(const db::decimal& figure) { return figure.sign() > 0 ? positive_colour : negative_colour; }

QString blank_zero(const QString& stored) {
    const QString t = stored.trimmed();
    return t == QStringLiteral("0") ? QString() : t;
}

}  // namespace viewers::totals
