#pragma once

#include "bench_database.h"
#include "garment/area/garment_area.h"
#include "main_window/lookup_lists.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"

// A garment benchmark's throwaway database: the start-up, store, production,
// main window and garment tables, with `company` the active company.
struct garment_bench_database : throwaway_database {
    garment_bench_database(const QString& database_name, int company) : throwaway_database(database_name) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        stock::declare_stock_tables(c);
        production::declare_production_tables(c);
        main_window::declare_main_window_tables(c);
        garment::declare_garment_tables(c);
        schema::ensure_schema(*conn, c);
        startup::login_state_mut().active_company = company;
    }
};
