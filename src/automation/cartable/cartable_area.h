#pragma once

namespace schema {
class catalogue;
}

namespace cartable {

// The cartable's tables (core/cartable_tables.h).
void declare_cartable_area_tables(schema::catalogue& tables);
// The cartable window payam (a child window) and the message view
// dabir_auto_sanad_payam (modal).
void register_cartable_forms();

}  // namespace cartable
