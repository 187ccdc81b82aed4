#include "viewers/proforma/line_sums.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/grid_figures.h"

namespace viewers::proforma {

line_sums sum_lines(const ui::item_grid& grid) {
    line_sums s;
    const std::pair<const char*, db::decimal*> columns[] = {
        {"quantity", &s.quantity}, {"amount", &s.amount}, {"takhfif_s", &s.takhfif_s}, {"takhfif", &s.takhfif}};
    for (const auto& [field, sum] : columns) {
        const int column = grid.column_of(QString::fromLatin1(field));
        for (int r = 0; r < grid.data_row_count(); ++r)
            *sum += totals::figure_at(grid, r, column);
    }
    return s;
}

}  // namespace viewers::proforma
