/*
 * Carries out the toolbar presses that need a check first and finds the child window the toolbar
 * works on. The presses guarded by a right read it from the login state at the moment of the
 * press, and a refusal shows the no-access notice before a form opens or the certificate is looked
 * up. press_help instead passes its context through shared startup state, taken from the active
 * child.
 */
#include "main_window/commands.h"

#include "main_window/texts.h"
#include "schema/entry_points.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace main_window {

namespace {
const QString two_breaks = QStringLiteral("\r\r");
}  // namespace

QWidget* active_child() {
    QMdiArea* area = startup::mdi_area();
    if (!area)
        return nullptr;
    // The current sub-window stays current while a modal dialog has the focus.
    QMdiSubWindow* sub = area->currentSubWindow();
    // A current sub-window that is hidden counts as none, so tools do not act on something the
    // user cannot see.
    if (!sub || !sub->isVisible())
        return nullptr;
    return sub->widget();
}

void press_replication() {
    if (!startup::login_state().right_amkan_replication) {
        startup::show_notice(no_access_notice);
        return;
    }
    if (startup::login_state().replication_on)
        startup::show_form(QStringLiteral("replication_form"));
    else
        startup::show_notice(no_replication_notice);
}

// The second flag matters only once a certificate was found; without one the text is the same for
// either value.
QString certificate_text(bool certificate_found, bool every_year_encrypted) {
    if (!certificate_found)
        return certificate_missing + two_breaks + call_the_vendor;
    if (every_year_encrypted)
        return certificate_present + two_breaks + all_years_protected + two_breaks + good_luck;
    return certificate_present + two_breaks + some_years_unprotected + two_breaks + call_the_vendor;
}

void press_certificate() {
    if (!startup::login_state().right_amkan_certificate) {
        startup::show_notice(no_access_notice);
        return;
    }
    // Neither back end encrypts a database: with a certificate the years
    // would still be unprotected.
    startup::show_msg_box(certificate_text(schema::certificate_exists(), false));
}

void press_dashbord() {
    if (!startup::login_state().right_amkan_dashbord) {
        startup::show_notice(no_access_notice);
        return;
    }
    startup::show_form(QStringLiteral("hasab_dashbord"));
}

void press_help() {
    if (QWidget* child = active_child()) {
        // Caption and form name are written before help_system is shown, so they already describe
        // the window the user came from when it opens.
        startup::help_caption() = child->windowTitle().trimmed();
        startup::help_form_name() = child->objectName().trimmed();
    } else {
        startup::help_caption() = general_help_caption;
        startup::help_form_name() = QStringLiteral("main");
    }
    startup::show_form(QStringLiteral("help_system"));
}

void press_feature_absent() {
    startup::show_notice(feature_absent_notice);
}

}  // namespace main_window
