#pragma once

#include <QString>
#include <optional>

namespace db {
class connection;
}

namespace centers {

// Where a centre code is used, before the card deletes the centre or saves
// an edit of it: the documents of the family's programs and the centre
// collections, searched in a fixed order. The notice names the first use
// found (with the document's number where it has one); none when the code
// is used nowhere. A kind of document without a notice of its own still
// counts as a use.
std::optional<QString> center_in_use(db::connection& conn, const QString& code, int company);

// Where a centre code is used in a final (or approved) document, before a
// code change or merge: the same kind of answer over the final documents.
std::optional<QString> center_in_final_document(db::connection& conn, const QString& code, int company);

}  // namespace centers
