/*
 * Sets up a record window's buttons, laying the user's right to update production over the states
 * the browse controller sends, and closes such windows.
 */
#include "production/record_form.h"

#include "startup/login_state.h"

#include <QMdiSubWindow>
#include <QPushButton>

namespace production {

void record_form::build(QWidget* parent, QBoxLayout* row, browse::browse_controller& controller) {
    buttons = browse::record_buttons::make(parent, row);
    buttons.connect_to(controller);
    // The lambda holds this, so the form must stay in place as long as the controller can call it.
    controller.set_button_sink([this](const browse::button_states& s) {
        buttons.apply(s);
        // Must follow apply, which may have just enabled buttons the user has no right to.
        apply_rights();
    });
}

void record_form::apply_rights() const {
    if (startup::login_state().right_tolid_updateable)
        return;
    for (QPushButton* b : {buttons.m_append, buttons.m_update, buttons.m_cancel, buttons.m_delete})
        b->setEnabled(false);
}

void close_window(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

}  // namespace production
