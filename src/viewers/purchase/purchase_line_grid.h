#pragma once

// The on-screen edits of a purchase view's line grid: a committed cell
// recomputes its row, nothing is stored.
//   - always first, the quantity is rewritten plain ("#########.##": no
//     grouping, a third decimal rounded half to even, a whole number
//     without a point; an empty cell stays empty);
//   - quantity or price: the amount is quantity × price, rounded to a whole
//     number half to even (emptied above 999,999,999,999);
//   - packs other than 0: the quantity is the part's `zarib1` × packs where
//     the part is found with a `zarib1` other than 0, then the amount as above;
//   - amount, on a quantity other than 0: the price is amount ÷ quantity,
//     rounded to two places half to even (emptied above 999,999,999,999.99).

#include "platform/db/decimal.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace viewers::purchase {

// The pack factor of a part code (trimmed); none when there is no such part.
using pack_factor = std::function<std::optional<db::decimal>(const QString& part)>;
pack_factor stored_pack_factor(db::connection& conn, int company);

// The input mask of a line grid column (its field), shared by the purchase
// and the sales lines: "####.#" packs, "####/##/##" the two dates,
// "###,###,###" the conversion rate, "#####" the request and the letter;
// empty for a column without one.
QString line_mask(const QString& field);

// Recomputes row `row` of the line grid after its `column` took a new text.
void recalculate_line(ui::item_grid& grid, int row, int column, const pack_factor& zarib1);

}  // namespace viewers::purchase
