#pragma once

#include "platform/ui/browse/record_buttons.h"

class QBoxLayout;
class QPushButton;
class QWidget;

namespace production {

// The production update right: without right_tolid_updateable, New, Save,
// Cancel and Delete stay off.
browse::record_rights production_rights();

// The record buttons of the area's browsing windows: laid out, connected to
// the window's controller, and held to the production update right at load,
// after every change of state and at each activation.
struct record_form {
    browse::record_buttons buttons;

    void build(QWidget* parent, QBoxLayout* row, browse::browse_controller& controller);
    // The controller's present states within the right again, after a step
    // of the window's own that set the buttons.
    void apply_rights() const;

private:
    browse::browse_controller* controller_ = nullptr;
};

// A command button showing picture `picture` of the main window's image
// list `ok` (1 confirm, 2 cancel); Enter does not press it by default.
QPushButton* picture_button(QWidget* parent, const char* name, int picture);

// A window's close button: the window's sub-window in the main window's
// area, else the window itself.
void close_window(QWidget* window);

}  // namespace production
