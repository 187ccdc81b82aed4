#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The cutting sheet's four tables: the header tolid_cloth_boresh and its
// size, fabric and cutter lines, all under company and serial, each line
// carrying the sheet's cut batch; and the person's active mark the cutter
// list reads.
void declare_cutting_tables(schema::catalogue& cat);

// The sizes the sheet's typed values are checked against before a save.
namespace cutting_columns {
inline db::column_type quantity() { return db::types::numeric(15, 2); }  // pieces, header and sizes
inline db::column_type meter() { return db::types::numeric(12, 5); }     // stored with two decimals
inline db::column_type fee() { return db::types::numeric(15, 2); }
inline db::column_type money() { return db::types::numeric(15, 2); }
inline db::column_type code() { return db::types::varchar(20); }  // part, person, size, colour, workshop, role
}  // namespace cutting_columns

}  // namespace garment
