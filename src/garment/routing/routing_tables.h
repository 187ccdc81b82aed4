#pragma once

#include "platform/db/column_type.h"

namespace schema {
class catalogue;
}

namespace garment {

// The design unit's routing table tolid_cloth_dokht_riz: one row per
// sewing operation of a product, the sheet's header repeated on every row.
void declare_routing_tables(schema::catalogue& cat);

// The sizes a routing line's typed values are checked against.
namespace routing_columns {
inline db::column_type radif() { return db::types::bigint(); }
inline db::column_type dokht() { return db::types::varchar(100); }
inline db::column_type machine() { return db::types::varchar(20); }
inline db::column_type line1() { return db::types::bigint(); }
inline db::column_type figure() { return db::types::numeric(10, 2); }  // line2, second, money
inline db::column_type attach() { return db::types::varchar(100); }
inline db::column_type part() { return db::types::varchar(20); }
}  // namespace routing_columns

}  // namespace garment
