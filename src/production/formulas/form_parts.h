#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace ui {
class item_grid;
}

namespace production {

// Pieces the area's windows share.

// A box that takes no typed key (Tab and Esc still move and close, and with
// `enter_passes` Enter too): its value comes only from elsewhere.
void refuse_typed_keys(QWidget* box, bool enter_passes = false);
// A button with one of the main window's pictures.
QPushButton* picture_button(const QString& name, int picture, QWidget* parent, const QString& tip = {});
// A grid in a frame with its caption, added to `layout`.
ui::item_grid* framed_grid(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption);

}  // namespace production
