#include "viewers/stock/stock_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "viewers/kit/referral_context.h"
#include "viewers/stock/stock_viewer.h"
#include "viewers/stock/stock_viewer_tables.h"

namespace viewers::stock {

void register_stock_viewers(schema::catalogue& tables) {
    declare_stock_viewer_tables(tables);
    // The cartable's rows of the two kinds, with their viewers: registering
    // them registers the forms as child windows too.
    for (auto [code, which] : {std::pair{cartable::kind::store_receipt, store_document::receipt},
                               std::pair{cartable::kind::store_issue, store_document::issue}})
        register_viewer_kind(code, [which] { return new stock_viewer(which); });
}

}  // namespace viewers::stock
