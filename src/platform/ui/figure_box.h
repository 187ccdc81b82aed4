#pragma once

#include <functional>

class QLineEdit;

namespace ui {

// A box of figures is typed from the left and shown from the right, on the
// screen whatever the window's direction: a right-to-left window would
// otherwise mirror both sides. `reformat`, when given, rewrites the box as it
// takes the focus (`focused` true) and as it loses it, before the box is
// aligned (e.g. a grouped number shown without its grouping while typed).
using figure_reformat = std::function<void(QLineEdit* box, bool focused)>;
void align_figures(QLineEdit* box, figure_reformat reformat = {});

}  // namespace ui
