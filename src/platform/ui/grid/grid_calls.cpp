// The calls a window makes on its grid beside the grid's own members.
#include "platform/ui/grid/item_grid.h"

#include <QFileInfo>

namespace ui {

// A parent given here owns the grid and deletes it with itself.
item_grid* document_grid(QWidget* parent, const char* name) {
    auto* grid = new item_grid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->set_allow_add(false);
    return grid;
}

// Replaces the whole description that typed_refusal and typed_by_type check against.
void set_stored_table(item_grid& grid, const QString& table, const std::map<QString, QString>& columns) {
    grid.editing_.set_stored({table, columns});
}

void place_under_column(const item_grid& grid, int column, QWidget* label, int gap) {
    grid_sizing::place_under_column(grid, column, label, gap);
}

void show_at_least_rows(item_grid& grid, int rows) { grid_sizing::keep_room_for_rows(grid, rows); }

void fit_columns_to_width(item_grid& grid) { grid_sizing::fit_to_width(grid, grid.grid_columns()); }

void close_cell_editors(QWidget& window) {
    // The search is recursive: grids nested at any depth in the window are reached, but not the
    // window itself.
    for (item_grid* grid : window.findChildren<item_grid*>())
        grid->close_editor();
}

bool write_design_layout(const item_grid& grid, const QString& path) {
    return grid_layout_file::write_design(grid.layout_text(), path);
}

// Call it once the grid has its designed columns: with no file at the path, the layout it has now
// is written there as the design. An empty path leaves grid and disk alone.
void use_grid_layout_file(item_grid& grid, const QString& form_name, int grid_number) {
    const QString path = grid_layout_path(form_name, grid_number);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        write_design_layout(grid, path);
    else if (file.size() > largest_layout_file)
        grid.notice(layout_file_too_large_notice);  // not read: the grid keeps its design
    else
        grid.load_layout(path);
}

}  // namespace ui
