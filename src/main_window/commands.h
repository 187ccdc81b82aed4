#pragma once

#include "platform/ui/toolbar_commands.h"

#include <QString>

class QWidget;

namespace main_window {

// A toolbar control whose work lives in another area (the print button, the
// grid tools, the designer, the chart, the export box) runs the command that
// area registered under the control's name (see platform/ui/toolbar_commands.h).
// Without one, the control does nothing.
using ui::register_toolbar_command;
using ui::run_toolbar_command;
using ui::toolbar_command;

// The active child window of the main window, the one the toolbar tools act
// on; nullptr when no child window is open (modal dialogs never count).
QWidget* active_child();

// The commands of the toolbar that test a right or a state first.
void press_replication();
void press_certificate();
void press_dashbord();
void press_help();
// The SMS, e-mail and fax buttons: this program sends from the partner windows.
void press_feature_absent();

// The text of the certificate check for what the server's catalogue says.
QString certificate_text(bool certificate_found, bool every_year_encrypted);

}  // namespace main_window
