#pragma once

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

// A production benchmark's year database, made afresh on `conn` (a server's
// database of that name left by an earlier run is dropped first) with the
// start-up, store and production tables.
inline void open_fresh_production_database(db::connection& conn, const QString& database) {
    if (conn.kind() == db::backend::postgres)
        conn.drop_database(database);
    conn.open_database(database);
    ensure_production_tables(conn);
}
