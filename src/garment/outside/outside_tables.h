#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The outside piecework sheets tolid_cloth_mozd: one row per product line,
// the sheet's header (operation, recipient, workshop, cut batch) repeated on
// every row.
void declare_outside_tables(schema::catalogue& cat);

// The sizes a sheet's typed values are checked against before a save.
namespace outside_columns {
inline db::column_type code() { return db::types::varchar(20); }  // part, size, colour, cargah, no_amal, girandeh
inline db::column_type attach() { return db::types::varchar(1000); }
inline db::column_type quantity() { return db::types::numeric(15, 2); }
inline db::column_type fee() { return db::types::numeric(15, 2); }
inline db::column_type money() { return db::types::numeric(12); }
}  // namespace outside_columns

}  // namespace garment
