#pragma once

#include "base_data/list_tables.h"
#include "schema/catalogue.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

namespace test_support {

// The tables every year database holds (the start's, the login's, the base
// lists), then those of the areas a fixture names, each area's declaring
// function given in the order the areas build on one another:
//
//     test_support::declare_year_tables(c, stock::declare_stock_tables);
template <class... areas>
void declare_year_tables(schema::catalogue& c, areas... declare_area) {
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    base_data::declare_base_data_tables(c);
    (declare_area(c), ...);
}

}  // namespace test_support
