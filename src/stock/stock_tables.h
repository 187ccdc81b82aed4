#pragma once

namespace schema {
class catalogue;
}

namespace stock {

// The part master, its child tables, the store settings, the pictures of
// parts, the store action log, and the columns of the tables the part usage
// check reads (the family's other programs own them; an installation of
// this system alone must still answer the check).
void declare_stock_tables(schema::catalogue& cat);

}  // namespace stock
