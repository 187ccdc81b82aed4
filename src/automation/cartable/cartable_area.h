#pragma once

namespace schema {
class catalogue;
}

namespace cartable {

// The cartable's tables (core/cartable_tables.h).
void declare_cartable_area_tables(schema::catalogue& tables);
// The cartable window payam (a child window), the message view
// dabir_auto_sanad_payam (modal) and the send-message window messager (a
// child window).
void register_cartable_forms();

}  // namespace cartable
