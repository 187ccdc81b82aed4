#include "schema/entry_points.h"

#include "platform/db/connection.h"
#include "schema/ensure_schema.h"

namespace schema {
namespace {
void ensure_shared() {
    ensure_schema(db::shared(), global_catalogue());
}
}  // namespace

void create_tables_part1() { ensure_shared(); }
void create_tables_part2() { ensure_shared(); }
void create_tables_part3() { ensure_shared(); }
void create_tables_part4() { ensure_shared(); }
void upgrade_columns_part2() { ensure_shared(); }
void upgrade_columns_part4() { ensure_shared(); }
void upgrade_columns_part3() { ensure_shared(); }
void upgrade_columns_login() { ensure_shared(); }

void run_schema_setup() {
    create_tables_part1();
    create_tables_part2();
    create_tables_part3();
    create_tables_part4();
    upgrade_columns_part2();
    upgrade_columns_part4();
    upgrade_columns_part3();
    upgrade_columns_login();
}

}  // namespace schema
