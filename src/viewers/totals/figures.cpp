#include "viewers/totals/figures.h"

#include "production/costing/decimal_text.h"
#include "production/costing/number_reading.h"

namespace viewers::totals {

db::decimal read_number(const QString& text) { return production::read_number_with_exponent(text); }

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

QString stored_text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString blank_zero_number(const QVariant& value) {
    const qint64 n = value.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

QString figure_cell(const QVariant& value, const QString& picture) {
    if (blank_zero(stored_text(value)).isEmpty())
        return {};
    return pictured(db::decimal::from_variant(value), picture);
}

}  // namespace viewers::totals
