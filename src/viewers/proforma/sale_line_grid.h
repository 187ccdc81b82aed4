#pragma once

// The on-screen edits of a sales view's line grid, nothing stored: the
// purchase grid's arithmetic (the quantity rewritten plain; quantity or
// price give the amount, cartons the quantity, the amount the price), and
//   - a discount cell (`takhfif`, `takhfif_s`) typed with "%" before or
//     after its number becomes that percentage of the amount, rounded half
//     to even; a discount of 0 shows empty;
//   - a changed quantity asks the price rules for the price first when the
//     price is 0 or its column is locked;
//   - the row's figure cells that read 0 then show empty, as a row drawn
//     again shows them (the quantity stays).

#include "viewers/purchase/purchase_line_grid.h"
#include "viewers/totals/sales_totals.h"

#include <functional>

namespace viewers::sales {

// The unit price of the line in `row` from the price rules.
using price_lookup = std::function<db::decimal(int row)>;

// Recomputes row `row` of a sales document's line grid, the price asked of
// the sale price rules for its agent, customer and date.
void recalculate_sale_line(db::connection& conn, int company, const totals::sales_header& header,
                           ui::item_grid& grid, int row, int column, bool fee_locked);

// Recomputes row `row` after its `column` took a new text.
void recalculate_sale_line(ui::item_grid& grid, int row, int column, const purchase::pack_factor& zarib1,
                           const price_lookup& price, bool fee_locked);

// The rule of a typed character in a line grid cell: digits, backspace,
// "," and "." in `quantity`, `fee` and `amount`; "%" as well in the two
// discount cells; what its mask lets in in a masked column (line_mask);
// every character elsewhere.
bool sale_line_key(const QString& field, QChar key);

}  // namespace viewers::sales
