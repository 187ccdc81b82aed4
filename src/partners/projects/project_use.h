#pragma once

#include "partners/in_use.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace projects {

// Where a project code is used, in the order the card asks: the documents
// of the family's programs (whatever their state) and the project
// collections. The first place found names the use.
const std::vector<partners::use_place>& project_use_places();
// The notice of the first use of `code` in the company; none when the code
// is used nowhere.
std::optional<QString> project_in_use(db::connection& conn, const QString& code, int company);

// The same over the final (or approved) documents only, before a code or
// name change.
const std::vector<partners::use_place>& final_document_places();
std::optional<QString> project_in_final_document(db::connection& conn, const QString& code, int company);

// The tables whose `projeh` column a code change rewrites, in their order.
const QStringList& move_list();

// What the code change dialog asks for: the project picked (its stored code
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

// In one transaction under the write lock: the checks again, then every row
// of the company in the move list that holds the old code takes the new one
// (a merge), or the picked project takes its new name; then the stamp of the
// project table and the action-log row. Answers the refusal of the checks
// run inside (nothing written); any failure leaves everything as it was and
// raises the error.
std::optional<rename_refusal> apply_rename(db::connection& conn, const rename_request& r, int company);

}  // namespace projects
