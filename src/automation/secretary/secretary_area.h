#pragma once

namespace schema {
class catalogue;
}

namespace automation {

// The secretary's tables.
void declare_secretary_area_tables(schema::catalogue& tables);
// The secretary's windows, opened from the secretary menu.
void register_secretary_forms();

}  // namespace automation
