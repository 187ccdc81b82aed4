#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The accessories sheets tolid_cloth_malzom: one row per accessory line,
// the sheet's header repeated on every row.
void declare_accessories_tables(schema::catalogue& cat);

// The sizes a sheet's typed values are checked against before a save.
namespace accessories_columns {
inline db::column_type code() { return db::types::varchar(20); }  // part, malzom, cargah, size, colour
inline db::column_type attach() { return db::types::varchar(1000); }
inline db::column_type quantity() { return db::types::numeric(15, 2); }
inline db::column_type fee() { return db::types::numeric(15, 2); }
inline db::column_type money() { return db::types::numeric(12); }
inline db::column_type whole() { return db::types::bigint(); }  // serial_boresh
}  // namespace accessories_columns

}  // namespace garment
