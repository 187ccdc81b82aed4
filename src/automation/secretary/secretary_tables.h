#pragma once

namespace schema {
class catalogue;
}

namespace automation {

// The secretary's table monshi_rozaneh: one row per contact of a day.
void declare_secretary_tables(schema::catalogue& tables);

}  // namespace automation
