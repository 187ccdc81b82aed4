#pragma once

#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"

// What the card window reads on `conn`'s open database (the start-up,
// login, lookup, store, production and main window tables), and a user of
// `company` logged in with the production update right.
inline void prepare_card_window_database(db::connection& conn, int company) {
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    base_data::declare_base_data_tables(c);
    stock::declare_stock_tables(c);
    production::declare_production_tables(c);
    main_window::declare_main_window_tables(c);
    schema::ensure_schema(conn, c);
    auto& s = startup::login_state_mut();
    s.active_company = company;
    s.user_serial = 1;
    s.active_user_name = QStringLiteral("bench");
    s.login_date = QStringLiteral("1402/05/06");
    s.right_tolid_updateable = true;
}
