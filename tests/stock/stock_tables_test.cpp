#include "administration/company_use.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "schema/catalogue.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"

#include <gtest/gtest.h>

namespace {

// The areas that declare parts of the same tables must agree on every
// column's type, or the program's catalogue refuses them at start.
TEST(stock_tables, merge_with_the_other_areas_declarations_in_either_order) {
    using declare = void (*)(schema::catalogue&);
    const declare others[] = {startup::declare_startup_tables, startup::declare_login_tables,
                              main_window::declare_main_window_tables, administration::declare_company_use_tables,
                              base_data::declare_base_data_tables};
    for (bool stock_first : {true, false}) {
        schema::catalogue c;
        if (stock_first)
            stock::declare_stock_tables(c);
        for (declare d : others)
            EXPECT_NO_THROW(d(c));
        if (!stock_first) {
            EXPECT_NO_THROW(stock::declare_stock_tables(c));
        }
        ASSERT_NE(c.find(QStringLiteral("stock_part")), nullptr);
        EXPECT_NE(c.find(QStringLiteral("stock_part"))->find(QStringLiteral("moein5")), nullptr);
    }
}

}  // namespace
