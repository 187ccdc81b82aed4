#pragma once

#include <QString>

namespace main_window::print {

// The export box's choice, on the box's text: "Load Report" opens the list
// of saved reports; "Save Report" (with an active report preview, a set
// export folder and a yes to the question) saves the preview's pages under
// the name the save dialog gives. The other exports are not built: their
// texts do nothing.
void export_active_window(const QString& text);

}  // namespace main_window::print
