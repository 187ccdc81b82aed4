#pragma once

#include "base_data/code_rename.h"
#include "partners/person/in_use.h"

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

using rename_request = base_data::rename_request;
using rename_refusal = base_data::rename_refusal;

// The project's code change and merge as the kit runs it: over the move
// list, refused while the new code has no card or the new name is taken.
const base_data::code_rename_kind& project_rename();

}  // namespace projects
