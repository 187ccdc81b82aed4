#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}

namespace centers {

// The tables and centre columns a code change rewrites, in their order.
const std::vector<std::pair<QString, QString>>& move_list();

// What the code change form asks for: the centre picked (its stored code
// and name), a code change (merge into `new_code`) or a name change.
struct rename_request {
    QString old_code;
    QString old_name;
    bool code_change = true;
    QString new_code;
    QString new_name;
};

struct rename_refusal {
    QString notice;
    QString focus;
};

// The checks before the question, in their order (the final-document check
// is the caller's, after these).
std::optional<rename_refusal> check_rename(db::connection& conn, const rename_request& r, int company);

// In one transaction: every row of the company in the move list that holds
// the old code takes the new one (a merge), or the picked centre takes its
// new name; then the stamp of the centre table and the action-log row. Any
// failure leaves everything as it was and raises the error.
void apply_rename(db::connection& conn, const rename_request& r, int company);

}  // namespace centers
