#pragma once

#include "platform/db/decimal.h"

#include <QString>

// Quantities, fees, rates and amounts are decimal values; these are the ways
// every window reads them from typed text and shows them under a pattern.
namespace db {

// What a box or a cell holds, read whole: blanks, the grouping "," and the
// Persian separators are dropped and Persian or Arabic digits read, so
// "1,500" is 1500. Then the leading number counts ("3.5x" is 3.5); text that
// does not start with a number is 0.
decimal read_decimal(const QString& text);
// The shortest plain text: no trailing zeros ("2500", "2.5").
QString plain_text(const decimal& value);
// Whether `text` is plain_text(value), told without making that text: a
// long card holds three figures a line against what it wrote.
bool is_plain_text(QStringView text, const decimal& value);
// Display under a grid or box pattern such as "###,###", "###,##0.0#",
// "###,###,##0.######": grouping when the pattern has ",", as many decimals
// as it has places after "." (the "0" ones always shown), a fraction with its
// leading zero ("0.5"); under a pattern of "#" places only, zero shows as the
// empty text.
QString formatted_text(const decimal& value, const QString& pattern);

// Rounded to `scale` places with a half going to the even neighbour.
decimal rounded_to_even(const decimal& value, int scale);

}  // namespace db
