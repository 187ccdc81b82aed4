/*
 * Declares the sales tables and then gives the cartable's sales invoice and sales return kinds the
 * function that creates their view, by copying each kind, setting its make and registering the
 * copy.
 */
#include "viewers/sales/sales_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "viewers/sales/sale_return_view.h"
#include "viewers/sales/sale_sanad_view.h"
#include "viewers/sales/sales_viewer_tables.h"

namespace viewers::sales {

void register_sales_viewers(schema::catalogue& tables) {
    declare_sales_viewer_tables(tables);
    // The result is dereferenced at once, so this kind must already be registered.
    cartable::item_kind row = *cartable::find_item_kind(cartable::kind::sales_invoice);
    row.make = [] { return static_cast<QWidget*>(new sale_sanad_view()); };
    cartable::register_item_kind(row);
    cartable::item_kind returned = *cartable::find_item_kind(cartable::kind::sales_return);
    returned.make = [] { return static_cast<QWidget*>(new sale_return_view()); };
    cartable::register_item_kind(returned);
}

}  // namespace viewers::sales
