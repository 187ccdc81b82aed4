#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace startup {

// The installation folder: `--home DIR`, else TOLID_HOME, else the program's
// own folder when it is a portable one (default_home), else the user's data
// folder.
QString resolve_home(const QStringList& arguments, const QString& program_folder);

// The home when neither `--home` nor TOLID_HOME names one. The program's
// folder is its own portable installation (the build folder, an unpacked
// copy) when it is writable and not the `bin` folder of an installed prefix,
// that is a `bin` beside the prefix's `share`: run as root, /usr/bin is
// writable too, and the program's files do not belong there. Everywhere
// else the home is the user's writable data folder; what the program only
// reads (its icon, its report layouts) stays under the prefix's `share`.
QString default_home(const QString& program_folder, bool program_folder_writable, const QString& user_data_folder);

// The installation settings file in the installation folder. It holds the
// back end and the database login; its password never leaves it (the file is
// owner-only and nothing logs or shows it).
QString settings_file(const QString& home);

// Reads the settings; a missing file means the embedded database in
// <home>/data.
db::connection_settings load_settings(const QString& home);

// Writes the embedded default when no settings file exists yet.
void write_default_settings(const QString& home);

// The installation folder of this run, set once by the start-up from
// resolve_home; Error.txt, SERVER.txt and the working folders live there.
QString& installation_folder();

}  // namespace startup
