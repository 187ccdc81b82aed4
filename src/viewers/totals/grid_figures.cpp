#include "viewers/totals/grid_figures.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/figures.h"

namespace viewers::totals {

namespace {

// The exact figure beside a cell, with the text it was shown as; kept
// without a cell handle, so that a long document's lines cost no object a
// cell.
struct kept_figure {
    db::decimal exact;
    QString shown;
};
constexpr int figure_key = 40;

}  // namespace

void keep_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure) {
    ui::grid_model& rows = *grid.rows_model();
    rows.keep_value(row, column, figure_key, QVariant::fromValue(kept_figure{figure, rows.cell(row, column)}));
}

void set_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure, const QString& picture) {
    grid.set_cell(row, column, pictured(figure, picture));
    keep_figure(grid, row, column, figure);
}

db::decimal figure_at(const ui::item_grid& grid, int row, int column) {
    const QString text = grid.cell(row, column);
    const QVariant kept = grid.rows_model()->kept_value(row, column, figure_key);
    if (kept.metaType() == QMetaType::fromType<kept_figure>()) {
        const auto* f = static_cast<const kept_figure*>(kept.constData());
        if (f->shown == text)
            return f->exact;
    }
    return read_number(text);
}

}  // namespace viewers::totals
