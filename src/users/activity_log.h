#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace users {

// The log columns the activity log shows, in the grid's order, with their
// captions.
const QStringList& activity_log_columns();
const QStringList& activity_log_captions();

// A user of the user drop-down: a distinct (serial, name) pair of carbar in
// the company, the name trimmed.
struct activity_user {
    int serial = 0;
    QString name;
    bool operator==(const activity_user&) const = default;
};
std::vector<activity_user> activity_log_users(db::connection& conn, int company);

// A search: the first ten characters of `datetime` between the two dates
// (inclusive, as text), and the user's number when one is chosen. Every
// company's rows are listed, oldest first.
struct activity_search {
    QString from_date;
    QString to_date;
    std::optional<int> user_serial;
};
db::row_set read_activity_log(db::connection& conn, const activity_search& search);

// What leaving the user box decides. An empty box means all users. A typed
// name is taken as the current entry when it is that entry's name, otherwise
// as the first entry of that name; a name of no entry is refused with
// invalid_entry_text and the focus stays in the box.
struct user_box_result {
    bool accepted = true;
    int entry = -1;  // the entry the box now stands on; -1 for all users
};
user_box_result check_user_box(const QString& typed, const std::vector<activity_user>& users, int current);

}  // namespace users
