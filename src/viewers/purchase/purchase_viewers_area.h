#pragma once

namespace schema {
class catalogue;
}

namespace viewers::purchase {

// Declares the purchase views' tables and registers `kharid_sanad_view` and
// `kharid_return_view` as child windows and with the cartable for its items
// of kind 21 (purchase invoice) and 22 (purchase return).
void register_purchase_viewers(schema::catalogue& tables);

}  // namespace viewers::purchase
