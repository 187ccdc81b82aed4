#include "viewers/totals/grid_figures.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/figures.h"

namespace viewers::totals {

namespace {

// The roles that carry the exact figure and the text it was shown as.
constexpr int exact_role = Qt::UserRole + 40;
constexpr int shown_role = Qt::UserRole + 41;

}  // namespace

// A role is written only when it changes, so that a figure written again as
// it stands signals no change of its cell.
void keep_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure) {
    if (QTableWidgetItem* item = grid.item(row, column)) {
        const QVariant exact(figure.to_string());
        const QVariant shown(grid.cell(row, column));
        if (item->data(exact_role) != exact)
            item->setData(exact_role, exact);
        if (item->data(shown_role) != shown)
            item->setData(shown_role, shown);
    }
}

void set_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure, const QString& picture) {
    grid.set_cell(row, column, pictured(figure, picture));
    keep_figure(grid, row, column, figure);
}

db::decimal figure_at(const ui::item_grid& grid, int row, int column) {
    const QString text = grid.cell(row, column);
    if (const QTableWidgetItem* item = grid.held_item(row, column)) {
        const QVariant shown = item->data(shown_role);
        if (shown.isValid() && shown.toString() == text)
            return db::decimal::from_text(item->data(exact_role).toString());
    }
    return read_number(text);
}

}  // namespace viewers::totals
