#pragma once

#include "held_years.h"
#include "platform/db/connection.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"

// The start-up, store and production tables on the open database of `conn`.
inline void ensure_production_tables(db::connection& conn) {
    schema::catalogue c;
    startup::declare_startup_tables(c);
    stock::declare_stock_tables(c);
    production::declare_production_tables(c);
    schema::ensure_schema(conn, c);
}

// A production benchmark's database of its own, made afresh on `conn` with
// the run's mark (held_years.h) and the start-up, store and production
// tables.
inline void open_fresh_production_database(db::connection& conn, const QString& database) {
    held_years::open_own_database(conn, database);
    ensure_production_tables(conn);
}
