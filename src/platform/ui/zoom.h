#pragma once

#include <QColor>
#include <QPoint>

class QMdiSubWindow;
class QWidget;

namespace ui {

// How a form grows for a user's zoom percentage (0, 12, 25, 50 or 75).
struct zoom_factors {
    int width_percent = 100;   // controls' positions and sizes, the form's width
    int height_percent = 100;  // the form's height
    int font_points = 0;       // added to every font
};

zoom_factors factors_for_zoom(int zoom_percent);

// The back colour of an enlarged form.
inline const QColor enlarged_back_colour{0xE0, 0xE0, 0xE0};

// Names the back colour a form gives itself once shown (its activation
// colour): the zoom gives it that colour in place of the enlarged one, so
// that its widgets take one new palette an opening and not two.
void set_own_back_colour(QWidget* form, const QColor& colour);

// Enlarges a form for the zoom: every control's position and size, the
// form's width and height, the fonts and the back colour (the form's own
// when it names one). Controls placed by a layout are left to the layout.
// Zoom 0 changes nothing.
void enlarge_for_zoom(QWidget* form, int zoom_percent);

// Places a form before it is shown: centred across the screen for the width
// it will have once enlarged, (screen − width) / 2 − width × zoom / 200, and
// `top` pixels from the top; a negative `top` centres it vertically.
void place_form(QWidget* form, int zoom_percent, int top = 0);

// Moves a child window to `wanted` (its own placement) kept wholly inside
// its multiple-document area: shrunk to the area when larger, then moved in
// from any edge it would cross. Before the area is first on the screen (the
// main window not shown yet) this waits until it is.
void keep_inside_area(QMdiSubWindow* sub, QPoint wanted);

}  // namespace ui
