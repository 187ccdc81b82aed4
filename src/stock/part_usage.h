#pragma once

#include <QString>
#include <optional>

namespace db {
class connection;
}

namespace stock {

// Whether anything refers to the part `code` of `company`: the notice naming
// the first use found, in the fixed order of the referring tables, or
// nothing when the part is free to be deleted or recoded.
std::optional<QString> part_in_use(db::connection& conn, const QString& code, int company);

}  // namespace stock
