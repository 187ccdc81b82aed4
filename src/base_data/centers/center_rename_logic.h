#pragma once

#include "base_data/code_rename.h"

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

using rename_request = base_data::rename_request;
using rename_refusal = base_data::rename_refusal;

// The centre's code change and merge as the kit runs it.
const base_data::code_rename_kind& centre_rename();

// The checks before the question, in their order (the final-document check
// is the caller's, after these).
std::optional<rename_refusal> check_rename(db::connection& conn, const rename_request& r, int company);

// In one transaction: the checks again, then every row of the company in the
// move list that holds the old code takes the new one (a merge), or the
// picked centre takes its new name; then the stamp of the centre table and
// the action-log row. Any failure leaves everything as it was and raises the
// error; a refusal of the checks inside writes nothing.
std::optional<rename_refusal> apply_rename(db::connection& conn, const rename_request& r, int company);

}  // namespace centers
