#include "viewers/requests/request_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "viewers/kit/referral_context.h"
#include "viewers/requests/request_viewer.h"
#include "viewers/requests/request_viewer_tables.h"

namespace viewers::requests {

void register_request_viewers(schema::catalogue& tables) {
    declare_request_viewer_tables(tables);
    // Registering the cartable's rows of the two kinds with their viewers
    // registers the forms as child windows too.
    for (auto [code, which] : {std::pair{cartable::kind::goods_request, request_document::goods},
                               std::pair{cartable::kind::purchase_request, request_document::purchase}})
        register_viewer_kind(code, [which] { return new request_viewer(which); });
}

}  // namespace viewers::requests
