/*
 * Gives the cartable a way to open the four cash documents by registering item kinds it already
 * knows again with a new factory, once the tables are declared.
 */
#include "viewers/cash/cash_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "viewers/cash/cash_tables.h"
#include "viewers/cash/nagad_sanad_pay_check_view.h"
#include "viewers/cash/nagad_sanad_pay_nagad_view.h"
#include "viewers/cash/nagad_sanad_res_check_view.h"
#include "viewers/cash/nagad_sanad_res_nagad_view.h"

namespace viewers::cash {

namespace {

// The known kind is copied and given a new factory, so its other settings stay. The kind must
// exist beforehand, as the lookup's result is dereferenced at once.
template <class View>
void register_view(int kind) {
    cartable::item_kind k = *cartable::find_item_kind(kind);
    k.make = [] { return static_cast<QWidget*>(new View); };
    cartable::register_item_kind(k);
}

}  // namespace

void register_cash_viewers(schema::catalogue& tables) {
    declare_cash_tables(tables);
    register_view<nagad_sanad_res_nagad_view>(cartable::kind::cash_receipt);
    register_view<nagad_sanad_pay_nagad_view>(cartable::kind::cash_payment);
    register_view<nagad_sanad_res_check_view>(cartable::kind::cheque_receipt);
    register_view<nagad_sanad_pay_check_view>(cartable::kind::cheque_payment);
}

}  // namespace viewers::cash
