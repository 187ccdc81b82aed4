#pragma once

#include <QString>

class QWidget;

namespace ui {
class item_grid;
}

namespace main_window::print {

// The grid the grid tools act on: the focused grid of the active child
// window, when that window is no report preview; nullptr otherwise.
ui::item_grid* active_grid();

// `save_attrib_grid`: writes the active grid's layout to its layout file
// (grids SSDBGrid1 to SSDBGrid8 only), replacing it. False when nothing was
// written.
bool press_save_attrib_grid();
// `clear_attrib_grid`: for grids SSDBGrid1 to SSDBGrid9, deletes the layout
// file when it exists and closes the active window. False when there was no
// file to delete.
bool press_clear_attrib_grid();

// A file of `folder` named `file_name` without regard to letter case; empty
// when there is none.
QString find_file_any_case(const QString& folder, const QString& file_name);

// `designer`: on an ordinary window with a saved print layout, asks and
// deletes it; on a preview with a layout file, opens the designer window
// `designer_report` (while no area registers it, the missing-file message
// is shown instead); otherwise the missing-file message.
void press_designer();

}  // namespace main_window::print
