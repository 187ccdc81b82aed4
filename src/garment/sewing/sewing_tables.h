#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The sewing sheets tolid_cloth_dokht and the repair sheets
// tolid_cloth_tamir: the same columns, one row per line with the sheet's
// header repeated on every row.
void declare_sewing_tables(schema::catalogue& cat);

// The sizes a sheet's typed values are checked against before a save.
namespace sewing_columns {
inline db::column_type code() { return db::types::varchar(20); }  // part, person, riz, cargah, size, colour
inline db::column_type attach() { return db::types::varchar(1000); }
inline db::column_type quantity() { return db::types::numeric(15, 2); }
inline db::column_type fee() { return db::types::numeric(15, 2); }
inline db::column_type money() { return db::types::numeric(12); }
inline db::column_type whole() { return db::types::bigint(); }  // second, serial_boresh
}  // namespace sewing_columns

}  // namespace garment
