/*
 * Keeps one map from control name to command: registering overwrites the name's entry, while
 * running looks it up without adding one.
 */
#include "platform/ui/toolbar_commands.h"

#include <QMap>

namespace ui {

namespace {
QMap<QString, toolbar_command>& commands() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static QMap<QString, toolbar_command> all;
    return all;
}
}  // namespace

void register_toolbar_command(const QString& control, toolbar_command command) {
    commands()[control] = std::move(command);
}

bool run_toolbar_command(const QString& control, const QString& choice) {
    auto it = commands().constFind(control);
    if (it == commands().cend() || !*it)
        return false;
    (*it)(choice);
    return true;
}

}  // namespace ui
