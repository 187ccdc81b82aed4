#pragma once

#include <QString>
#include <optional>

namespace db {
class connection;
}

// The user's notebook (Dabir_auto_daily): one note per user, company and
// day, with its reminder flag.
namespace cartable::personal {

struct day_note {
    QString attach;
    bool alarm = false;
};

// The user's own note of `date`; none when there is none.
std::optional<day_note> read_note(db::connection& conn, int company, const QString& user, const QString& date);
// Replaces the user's note of `date` (trimmed) and logs "بروزآوري" with the
// date in carbar_control, in one transaction. Raises the database's error
// after the rollback.
void save_note(db::connection& conn, int company, const QString& user, const QString& date, const day_note& note);

}  // namespace cartable::personal
