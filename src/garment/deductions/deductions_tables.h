#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The deductions and additions sheets tolid_cloth_menus: one row per sheet,
// one amount for one worker on one date.
void declare_deductions_tables(schema::catalogue& cat);

// The sizes a sheet's typed values are checked against before a save.
namespace deductions_columns {
inline db::column_type code() { return db::types::varchar(20); }  // person, menus
inline db::column_type attach() { return db::types::varchar(1000); }
inline db::column_type money() { return db::types::numeric(12); }
}  // namespace deductions_columns

}  // namespace garment
