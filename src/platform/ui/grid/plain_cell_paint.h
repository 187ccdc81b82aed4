#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace ui {

// Paints a common grid cell exactly as the widget's style paints an item
// view cell, at a fraction of the cost: one line of text with no icon, that
// fits its column, maybe beside a check box, on the model's own background.
// The style lays such a text out three times a cell (to measure it, to see
// whether it must be elided, to draw it); here it is laid out once, and the
// style draws the rest of the cell (background, selection, check) without
// the text. `option` is the cell's option as the delegate initialised it.
// False, having painted nothing, for any other cell (an icon, several lines,
// a text too long for its column, the focused or edited cell, a style other
// than the plain ones): the caller then leaves the whole cell to the style.
bool paint_plain_cell(QPainter& painter, const QStyleOptionViewItem& option);

}  // namespace ui
