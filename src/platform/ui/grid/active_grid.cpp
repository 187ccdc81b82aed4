// The grid a toolbar tool acts on, and its selected column.
#include "platform/ui/grid/active_grid.h"

#include "platform/ui/grid/item_grid.h"

#include <QItemSelectionModel>

namespace ui {

namespace {
active_grid_hooks& hooks() {
    static active_grid_hooks h;
    return h;
}
}  // namespace

void set_active_grid_hooks(active_grid_hooks p) {
    active_grid_hooks& h = hooks();
    // An empty hook leaves the one already set, so grid and window can be given in separate calls;
    // passing an empty one does not clear it.
    if (p.grid)
        h.grid = std::move(p.grid);
    if (p.window)
        h.window = std::move(p.window);
}

item_grid* active_grid() { return hooks().grid ? hooks().grid() : nullptr; }

QWidget* active_window() { return hooks().window ? hooks().window() : nullptr; }

int selected_column(const item_grid& grid) {
    const QItemSelectionModel* selection = grid.selectionModel();
    if (!selection || grid.rowCount() == 0)
        return -1;
    // The lowest index wins and hidden columns are passed over: with columns 1 and 3 selected and
    // 1 hidden, the answer is 3.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c) && selection->isColumnSelected(c, QModelIndex()))
            return c;
    return -1;
}

}  // namespace ui
