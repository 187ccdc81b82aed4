#pragma once

#include "platform/db/decimal.h"
#include "platform/ui/grid/active_grid.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

namespace ui {
class item_grid;
}

// The toolbar's grid tools: the column sum, the two sorts and the font act
// on the grid the user is in, in the active child window. They change only
// what the grid shows (its order and font), never the database.
namespace main_window {

// The grid the tools act on: the focused grid of the active child window
// when that window is no report preview (its name does not end in "REP");
// nullptr otherwise.
ui::item_grid* active_grid();
// Hands active_grid and active_child to the platform, for the tools of the
// areas below the main window (platform/ui/grid/active_grid.h); the main
// window's start does it.
void install_grid_hooks();
// The first column, from 0, that is selected whole (by its header); -1 when
// none.
using ui::selected_column;

// The number a cell stands for: a number shown with its thousands grouped
// ("1,234.5") is that number; any other text gives the number at its start
// (digits with "." as the point, blanks between digits skipped, a sign in
// front), and 0 without digits.
db::decimal cell_number(const QString& text);
// The sum of a column over the rows the grid shows (a filter's hidden rows
// count not), the new-row line left out.
db::decimal column_sum(const ui::item_grid& grid, int column);
// A sum as "###,##0.0#": grouped, one or two decimals (1234 "1,234.0").
QString sum_text(const db::decimal& sum);

// Sorts the rows (the new-row line stays last) by a column: cells that are
// numbers by value, before texts; texts by their letters; equal cells keep
// their order. The rows carry all their cells, hidden ones included.
void sort_grid(ui::item_grid& grid, int column, bool descending);

// The toolbar presses; each does nothing without an active grid and shows
// " لطفا يك ستون را انتخاب نماييد ... " without a selected column (font
// needs none).
void press_sum();
void press_sort(bool descending);
void press_font();

// The font chooser the font tool opens, given the last choice; empty when
// cancelled. Tests answer through it; empty restores the font dialog.
using font_chooser = std::function<std::optional<QFont>(const QFont& last)>;
void set_font_chooser(font_chooser chooser);

void register_grid_tools();

using ui::choose_column_notice;
inline const QString grid_tool_failed = QStringLiteral("مشكلي وجود دارد  ");
inline const QString sum_tooltip = QStringLiteral(" جمع ستون ");

}  // namespace main_window
