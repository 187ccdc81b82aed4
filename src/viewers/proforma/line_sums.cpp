/*
 * Adds up a line grid's figures and, in the other direction, attaches exact figures to its cells.
 * keep_line_figures belongs after the grid has its rows, since it stops at the grid's row count;
 * sum_lines then reads the cells through totals::figure_at.
 */
#include "viewers/proforma/line_sums.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/grid_figures.h"

namespace viewers::proforma {

line_sums sum_lines(const ui::item_grid& grid) {
    line_sums s;
    // Each pair ties a column name to the member of `s` that collects it, so a further sum needs a
    // member and a pair but no new loop.
    const std::pair<const char*, db::decimal*> columns[] = {
        {"quantity", &s.quantity}, {"amount", &s.amount}, {"takhfif_s", &s.takhfif_s}, {"takhfif", &s.takhfif}};
    for (const auto& [field, sum] : columns) {
        const int column = grid.column_of(QString::fromLatin1(field));
        for (int r = 0; r < grid.data_row_count(); ++r)
            *sum += totals::figure_at(grid, r, column);
    }
    return s;
}

void keep_line_figures(ui::item_grid& grid, const std::vector<pro_forma_figures>& figures) {
    const int quantity = grid.column_of(QStringLiteral("quantity")), amount = grid.column_of(QStringLiteral("amount")),
              takhfif_s = grid.column_of(QStringLiteral("takhfif_s")),
              takhfif = grid.column_of(QStringLiteral("takhfif")), fee = grid.column_of(QStringLiteral("fee"));
    // The shorter of the two lengths ends the loop: three figures on a grid of two data rows fill
    // rows 0 and 1.
    for (int r = 0; r < static_cast<int>(figures.size()) && r < grid.data_row_count(); ++r) {
        const pro_forma_figures& f = figures[static_cast<std::size_t>(r)];
        totals::keep_figure(grid, r, quantity, f.quantity);
        totals::keep_figure(grid, r, amount, f.amount);
        totals::keep_figure(grid, r, takhfif_s, f.takhfif_s);
        totals::keep_figure(grid, r, takhfif, f.takhfif);
        totals::keep_figure(grid, r, fee, f.fee);
    }
}

}  // namespace viewers::proforma
