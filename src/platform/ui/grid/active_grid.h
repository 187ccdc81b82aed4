// The grid the toolbar tools act on: found through hooks the main window sets.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The grid the user is in, for the tools that act on it from an area below
// the main window (search, filter, chart). Which grid that is the main
// window knows; it sets the hooks at its start. Unset, there is none.
namespace ui {

class item_grid;

struct active_grid_hooks {
    // The grid the tools act on: the focused grid of the active child
    // window, nullptr when there is none or the window is a report preview.
    std::function<item_grid*()> grid;
    // The active child window; nullptr when none is open.
    std::function<QWidget*()> window;
};
// An empty member keeps the one set before.
void set_active_grid_hooks(active_grid_hooks hooks);

item_grid* active_grid();
QWidget* active_window();

// The first column, from 0, that is selected whole (by its header); -1 when
// none.
int selected_column(const item_grid& grid);

// What a tool that needs a column says when none is selected.
inline const QString choose_column_notice = QStringLiteral(" لطفا يك ستون را انتخاب نماييد ... ");

}  // namespace ui
