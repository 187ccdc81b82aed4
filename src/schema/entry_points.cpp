#include "schema/entry_points.h"

#include "platform/db/connection.h"
#include "schema/ensure_schema.h"

#include <vector>

namespace schema {
namespace {
void ensure_shared() {
    ensure_schema(db::shared(), global_catalogue());
}
std::vector<login_step>& login_steps() {
    static std::vector<login_step> steps;
    return steps;
}
}  // namespace

void create_tables_part1() { ensure_shared(); }
void create_tables_part2() { ensure_shared(); }
void create_tables_part3() { ensure_shared(); }
void create_tables_part4() { ensure_shared(); }
void upgrade_columns_part2() { ensure_shared(); }
void upgrade_columns_part4() { ensure_shared(); }
void upgrade_columns_part3() { ensure_shared(); }
void upgrade_columns_login() {
    ensure_shared();
    for (const auto& step : login_steps())
        step(db::shared(), {});
    encryption_setup();
}

void run_schema_setup(db::connection& conn) {
    ensure_schema(conn, global_catalogue());
    for (const auto& step : login_steps())
        step(conn, {});
}

void encryption_setup() {}

bool certificate_exists() {
    return false;
}

void add_login_step(login_step step) {
    login_steps().push_back(std::move(step));
}

void clear_login_steps() {
    login_steps().clear();
}

void run_schema_setup(const std::function<void()>& before_changes) {
    // The eight steps are one idempotent set-up: the first would do the work
    // and the other seven read the whole schema again only to find nothing
    // left, so the set-up runs once, with the login's own steps after it.
    bool called = false;
    const std::function<void()> once = [&] {
        if (before_changes && !called) {
            called = true;
            before_changes();
        }
    };
    ensure_schema(db::shared(), global_catalogue(), once);
    // The steps' reads go on while `before_changes` may still be waiting for
    // something of its own (the login's list of the server's databases).
    for (const auto& step : login_steps())
        step(db::shared(), once);
    once();
    encryption_setup();
}

}  // namespace schema
