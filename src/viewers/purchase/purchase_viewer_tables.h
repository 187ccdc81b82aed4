#pragma once

namespace schema {
class catalogue;
}

namespace viewers::purchase {

// The purchase settings the views read (captions and the line columns
// shown), the store settings' container captions, the invoice tables the
// sales and purchase routine reads and the stock documents the links look
// for.
void declare_purchase_viewer_tables(schema::catalogue& cat);

}  // namespace viewers::purchase
