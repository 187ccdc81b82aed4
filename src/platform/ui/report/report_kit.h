#pragma once

// What the kit's own parts share; no report form includes it.

#include <QString>
#include <Qt>

namespace ui::report_kit {

// The value as the database gave it, of a cell shown in a display format:
// the print takes it in place of the shown text.
constexpr int printed_value_role = Qt::UserRole + 41;

// Whether a text reads as an exact decimal (a sign, digits, one point, the
// digit grouping's commas): the test of a number box at the calculation and
// of a cell that a total adds.
bool reads_as_decimal(const QString& text);

}  // namespace ui::report_kit
