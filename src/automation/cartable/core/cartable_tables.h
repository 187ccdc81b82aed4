#pragma once

namespace schema {
class catalogue;
}

namespace cartable {

// The tables of the cartable: the inbox Dabir_inbox, the six referral tables
// (dabir_arja, dabir_copy, dabir_arja_int, dabir_copy_int, dabir_auto_arja,
// dabir_auto_arja_radif), the automation membership Dabir_adari with its
// units (Dabir_adari_vahead) and allowed kinds (Dabir_adari_sanad), the
// message-management texts dabir_auto_payam, the notebook Dabir_auto_daily and
// the automation action log dabir_carbar_control. Table names are lower case
// in the database, as every other table's.
void declare_cartable_tables(schema::catalogue& tables);

}  // namespace cartable
