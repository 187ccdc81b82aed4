#pragma once

namespace schema {
class catalogue;
}

namespace viewers::sales {

// The sales settings the view reads (captions, line columns shown and
// locked, the invoice number's key filter), the invoice's sales columns,
// and everything the purchase views, the sale rules and the totals read.
void declare_sales_viewer_tables(schema::catalogue& cat);

}  // namespace viewers::sales
