#pragma once

#include "platform/db/decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

// Number patterns of reports and grids, such as "###,###", "###,##0.0#" and
// "###,###.##":
//   0  a digit that always shows (leading or trailing zero)
//   #  a digit that shows only when significant
//   ,  anywhere in the integer part: thousands grouped by ","
//   .  the decimal point; it shows only when a decimal digit follows it
//   %  the value is shown in hundredths, with the sign
// Anything else before the first or after the last digit place is printed as
// it stands. Up to three sections separated by ";" give the pattern of
// positive, negative (shown without its minus) and zero values. Rounding is
// to the pattern's last decimal place, halves away from zero. Under a pattern
// of "#" places only, zero prints as the empty text; a fraction always prints
// with its leading zero ("0.75", never ".75"). Digits are Latin.
// Every value is formatted as an exact decimal: a double through its 15
// significant digits, decimal text as the number it writes.
namespace report {

QString format_number(double value, const QString& pattern);
QString format_decimal(const db::decimal& value, const QString& pattern);

// A cell or field value under an output format: numbers (and texts that read
// entirely as a decimal number) through format_decimal, anything else as its
// text; null is the empty text.
QString format_value(const QVariant& value, const QString& pattern);

// A value as the exact number it is: a decimal, an integer, a double through
// its 15 significant digits, decimal text as written; nothing for anything
// else (a text that is no number, an infinite double).
std::optional<db::decimal> exact_number(const QVariant& value);

}  // namespace report
