#pragma once

namespace administration {
// Makes update_database (modal) and replication_form (child) known to show_form.
void register_schema_forms();
}
