#include "viewers/cash/cash_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "viewers/cash/cash_tables.h"
#include "viewers/cash/nagad_sanad_res_check_view.h"
#include "viewers/cash/nagad_sanad_res_nagad_view.h"

namespace viewers::cash {

void register_cash_viewers(schema::catalogue& tables) {
    declare_cash_tables(tables);
    cartable::item_kind receipt = *cartable::find_item_kind(cartable::kind::cash_receipt);
    receipt.make = [] { return static_cast<QWidget*>(new nagad_sanad_res_nagad_view); };
    cartable::register_item_kind(receipt);
    cartable::item_kind cheques = *cartable::find_item_kind(cartable::kind::cheque_receipt);
    cheques.make = [] { return static_cast<QWidget*>(new nagad_sanad_res_check_view); };
    cartable::register_item_kind(cheques);
}

}  // namespace viewers::cash
