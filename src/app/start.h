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
// A fresh installation folder (neither tolid.ini nor SERVER.txt) is given the
// embedded database's defaults first, however the program was started; a
// folder that has its settings but lost SERVER.txt is told so and ends.
int start_program(const QString& home, std::unique_ptr<main_window::main_tolid>& window);

// Writes tolid.ini and SERVER.txt for the embedded database, each only when
// missing (SERVER.txt with the current Persian year).
void write_default_files(const QString& home);

inline const QString missing_server_file_notice = QStringLiteral(" فايل SERVER.txt در پوشه نرم افزار وجود ندارد ");

}  // namespace app
