#pragma once

namespace schema {
class catalogue;
}

namespace viewers::stock {

// The store settings the viewers read (captions and the line columns shown),
// the sales settings row the issue viewer makes sure of, the pages and the
// link buttons' existence columns; the store documents are the schema's.
void declare_stock_viewer_tables(schema::catalogue& cat);

}  // namespace viewers::stock
