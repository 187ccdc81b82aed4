#pragma once

namespace schema {
class catalogue;
}

namespace viewers::stock {

// Declares the viewers' tables and registers `stock_resid_view` and
// `stock_haval_view` as child windows, and with the cartable for its items
// of kinds 18 (store receipt) and 19 (store issue).
void register_stock_viewers(schema::catalogue& tables);

}  // namespace viewers::stock
