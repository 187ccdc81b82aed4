#pragma once

#include <QString>
#include <functional>

namespace db {
struct db_error;
}

namespace ui {

// What the platform's windows need from the program above them: where an
// error is reported (Error.txt and its notice) and the login's date and zoom.
// The program sets these at start; an unset one reports to the debug output,
// gives an empty date and no zoom.
struct program_hooks {
    std::function<void(const db::db_error&)> report_error;
    std::function<QString()> login_date;
    std::function<int()> zoom_percent;
};
// An empty member keeps the one set before.
void set_program_hooks(program_hooks hooks);

void report_error(const db::db_error& error);
QString login_date();
int zoom_percent();

}  // namespace ui
