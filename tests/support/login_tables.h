#pragma once

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"

namespace test_support {

// Makes the start's and the login's tables in `conn`, then those of the areas
// whose declaring functions are given, in their order, and leaves nobody
// logged in:
//
//     test_support::make_login_tables(conn(), declare_messaging_tables);
template <class... areas>
void make_login_tables(db::connection& conn, areas... declare_area) {
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    (declare_area(c), ...);
    schema::ensure_schema(conn, c);
    startup::reset_login_state();
}

}  // namespace test_support
