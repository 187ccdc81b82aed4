#pragma once

#include "platform/db/connection.h"

#include <QPixmap>
#include <QString>
#include <memory>

namespace main_window {

// The help database beside the year databases: on the embedded back end the
// file help_account.db in the data folder, on a server the database
// help_account. Tests name one of their own.
QString& help_database_name();

// Opens the help database with the shared connection's settings; nullptr
// when it does not exist or cannot be opened.
std::unique_ptr<db::connection> open_help_database(const db::connection_settings& settings);

// The window's own picture when nothing else is chosen.
QPixmap built_in_background();

// The background the user's carbar row asks for: 1 the picture file
// tarvo.bmp of the installation folder, 2 the built-in picture, any other
// value the next of the rotating pictures of the help database (the built-in
// one when that database has none to offer). A null pixmap means no
// background at all. Moves the user's rotation on in carbar_control.
QPixmap choose_background(db::connection& conn, const QString& installation_folder);

}  // namespace main_window
