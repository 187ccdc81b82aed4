#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace main_window {
class main_tolid;
}

namespace app {

// The program from its settings to the logged-in main window, in a running
// QApplication. Returns the exit status when it ends before the event loop
// (no SERVER.txt: 2; no successful login: 1; areas declaring one column
// differently: 3), or 0 with `window` set to the
// shown main window.
int start_program(const QString& home, std::unique_ptr<main_window::main_tolid>& window);

inline const QString missing_server_file_notice = QStringLiteral(" فايل SERVER.txt در پوشه نرم افزار وجود ندارد ");

}  // namespace app
