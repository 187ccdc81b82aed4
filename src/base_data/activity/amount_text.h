#pragma once

#include <QString>

// Amounts and quantities as the database hands them over, as exact decimal
// text ("1234.5", "-7", ""), shown and divided without passing through a
// binary fraction.
namespace activity {

// The text under one of the totals' patterns: "###,###" (whole, grouped,
// zero shows empty) or "###,##0.0#" (grouped, one or two decimals). Rounding
// is half away from zero; an empty or unreadable text counts as 0.
QString format_amount(const QString& decimal_text, const QString& pattern);

// `amount` divided by `quantity` rounded to two decimals, as decimal text;
// "0" when the quantity is 0.
QString divide_amount(const QString& amount, const QString& quantity);

// Rounds a decimal text to `decimals` places, half away from zero.
QString round_amount(const QString& decimal_text, int decimals);

}  // namespace activity
