#pragma once

namespace schema {
class catalogue;
}

namespace viewers::purchase {

// Declares the purchase views' tables and registers `kharid_sanad_view` as a
// child window and with the cartable for its items of kind 21 (purchase
// invoice).
void register_purchase_viewers(schema::catalogue& tables);

}  // namespace viewers::purchase
