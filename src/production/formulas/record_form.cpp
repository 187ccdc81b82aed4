/*
 * Holds a browsing window's record buttons to one update right, read from the login state at each
 * check, and offers helpers for picture buttons and for closing windows.
 */
#include "production/formulas/record_form.h"

#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QMdiSubWindow>
#include <QPushButton>

namespace production {

browse::record_rights production_rights() {
    const bool may = startup::login_state().right_tolid_updateable;
    return {may, may};
}

void record_form::build(QWidget* parent, QBoxLayout* row, browse::browse_controller& controller) {
    // The pointer does not own the controller, which must outlive its use here; until build has
    // run, apply_rights does nothing.
    controller_ = &controller;
    buttons = browse::record_buttons::make(parent, row);
    buttons.hold_to_rights(parent, controller, production_rights);
}

void record_form::apply_rights() const {
    if (controller_)
        buttons.apply_within(*controller_, production_rights());
}

QPushButton* picture_button(QWidget* parent, const char* name, int picture) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(startup::data_form().ok.picture(picture));
    b->setAutoDefault(false);
    return b;
}

void close_window(QWidget* window) {
    // Without a parent, qobject_cast gets null and returns null, so the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

}  // namespace production
