#pragma once

#include "automation/cartable/core/cartable_tables.h"
#include "bench_database.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "../tests/support/name_tables.h"

#include <functional>

// The database of a document viewer's benchmark: the login's tables (the
// review marks' captions a viewer reads are the login's), the cartable's,
// the partners' and parts' names, and the viewer's own that `declare`
// adds; the login on `company`, with the grid layouts in the database's
// folder.
struct viewer_bench_database : throwaway_database {
    viewer_bench_database(const QString& database_name, int company,
                          const std::function<void(schema::catalogue&)>& declare)
        : throwaway_database(database_name) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        cartable::declare_cartable_tables(c);
        test_support::declare_name_tables(c);
        declare(c);
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.layout_report_folder = dir.path();
    }
};
