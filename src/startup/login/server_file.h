#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace startup {

// SERVER.txt of the installation folder: line 1 the servers, line 2 the
// fiscal years (four digits), line 3 the connection and command time-out in
// seconds.
struct server_file {
    QStringList servers;
    QStringList years;
    int timeout_seconds = 0;
};

// At most five entries a line, separated by ";": the fifth is the rest of
// the line with its ";"; blank entries are skipped.
QStringList split_entries(const QString& line);

// Reads the file; none when it does not exist or cannot be read.
std::optional<server_file> read_server_file(const QString& installation_folder);
server_file parse_server_file(const QString& text);

// Writes the embedded default (one server "local", the given year) when the
// installation has no SERVER.txt yet.
void write_default_server_file(const QString& installation_folder, int year);

}  // namespace startup
