#pragma once

// What the kit's own parts share; no report form includes it.

#include "platform/db/row_set.h"

#include <QString>
#include <Qt>
#include <map>

namespace ui::report_kit {

// The value as the database gave it, of a cell shown in a display format:
// the print takes it in place of the shown text.
constexpr int printed_value_role = Qt::UserRole + 41;

// Whether a text reads as an exact decimal (a sign, digits, one point, the
// digit grouping's commas): the test of a number box at the calculation and
// of a cell that a total adds.
bool reads_as_decimal(const QString& text);

// The rows with the figures a report worked out and kept as texts (a
// decimal's text) in the fields of `places` made the exact decimals they
// write, each rounded to its field's places (-1: as many as it has): an
// export then takes those fields for numbers of one scale. Every other value stays as it is.
db::row_set with_decimals(db::row_set rows, const std::map<QString, int>& places);

// The most decimal places a display pattern shows ("###,##0.0#": 2).
int pattern_places(const QString& pattern);

}  // namespace ui::report_kit
