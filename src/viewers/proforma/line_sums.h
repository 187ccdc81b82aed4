#pragma once

// The sums of a sales view's line grid as the screen holds it: quantity,
// amount, company discount and discount, each exact (a cell the load filled
// keeps its stored figure, a typed one is read from its text).

#include "platform/db/decimal.h"
#include "viewers/proforma/proforma_document.h"

#include <vector>

namespace ui {
class item_grid;
}

namespace viewers::proforma {

struct line_sums {
    db::decimal quantity, amount, takhfif_s, takhfif;
};

// Over the grid's columns `quantity`, `amount`, `takhfif_s` and `takhfif`.
line_sums sum_lines(const ui::item_grid& grid);

// Keeps the loaded lines' exact figures beside the cells that show them
// (rows in the order of `figures`).
void keep_line_figures(ui::item_grid& grid, const std::vector<pro_forma_figures>& figures);

}  // namespace viewers::proforma
