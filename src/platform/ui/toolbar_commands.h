#pragma once

#include <QString>
#include <functional>

// The main window's toolbar runs, for a control whose work lives in another
// area (the print button, the grid tools, the designer, the chart, the
// search and filter boxes, the export box), the command that area registered
// under the control's name. The registry sits here, below every area, so an
// area registers its commands without knowing the main window.
namespace ui {

// `choice` is the chosen entry of a choice box and empty for a button.
using toolbar_command = std::function<void(const QString& choice)>;
// An empty command takes the control's command away: the control does nothing.
void register_toolbar_command(const QString& control, toolbar_command command);
// Runs the registered command; false when there is none.
bool run_toolbar_command(const QString& control, const QString& choice = {});

}  // namespace ui
