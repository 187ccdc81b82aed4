#include "viewers/proforma/proforma_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "viewers/kit/referral_context.h"
#include "viewers/proforma/proforma_tables.h"
#include "viewers/proforma/sale_request_view.h"
#include "viewers/proforma/sale_sanad_pish_view.h"

namespace viewers::proforma {

void register_proforma_viewers(schema::catalogue& tables) {
    declare_proforma_tables(tables);
    // Registering the cartable's row of the kind with its viewer registers
    // the form as a child window too.
    register_viewer_kind(cartable::kind::pro_forma, [] { return new sale_sanad_pish_view(); });
    register_viewer_kind(cartable::kind::customer_request, [] { return new sale_request_view(); });
}

}  // namespace viewers::proforma
