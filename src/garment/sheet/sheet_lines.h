#pragma once

#include "platform/db/decimal.h"

#include <QString>
#include <cstddef>
#include <optional>

// The line grid of pieces at a fee each that several garment sheets share:
// its money rule, and how a save's refusal names one of its lines.
namespace garment {

// The columns of the line grid of products, in their order.
namespace product_cells {
enum { part_name, quantity, fee, part, size, color, count };
}

// A refusal of a line names the grid and the line, "ssdbgrid2:1" for the
// second: the grid's current line goes there and the focus stays.
inline const QString line_grid = QStringLiteral("ssdbgrid2");
QString line_focus(std::size_t line);
// The line a refusal's focus names, -1 for another control.
int refused_line(const QString& focus);

// A line as it is stored: the quantity to two decimals, the fee whole, the
// money the whole quantity times the fee to three decimals, made whole;
// halves away from zero. So 2.5 pieces at 1000 make 3000, and 10 pieces at
// 12.4 store the fee 12 and the money 124.
struct line_money {
    db::decimal quantity, fee, money;
};
// The line of the typed texts; nothing when quantity times fee as typed
// passes 999,999,999,999, or a stored value would not fit its column.
std::optional<line_money> money_of(const QString& quantity, const QString& fee);

}  // namespace garment
