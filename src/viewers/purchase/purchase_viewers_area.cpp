#include "viewers/purchase/purchase_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "viewers/purchase/kharid_return_view.h"
#include "viewers/purchase/kharid_sanad_view.h"
#include "viewers/purchase/purchase_viewer_tables.h"

namespace viewers::purchase {

void register_purchase_viewers(schema::catalogue& tables) {
    declare_purchase_viewer_tables(tables);
    // The cartable's row of the kind, with its viewer: registering it
    // registers the form as a child window too.
    cartable::item_kind row = *cartable::find_item_kind(cartable::kind::purchase_invoice);
    row.make = [] { return static_cast<QWidget*>(new kharid_sanad_view()); };
    cartable::register_item_kind(row);
    cartable::item_kind returns = *cartable::find_item_kind(cartable::kind::purchase_return);
    returns.make = [] { return static_cast<QWidget*>(new kharid_return_view()); };
    cartable::register_item_kind(returns);
}

}  // namespace viewers::purchase
