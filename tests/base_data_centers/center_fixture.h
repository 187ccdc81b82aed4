/*
 * Builds the schema and the login that the centre tests start from, and offers short helpers for
 * rows and counts. Login state and cached lists live outside the fixture object, so they are reset
 * both before and after a test; otherwise one test's company or lists would reach the next.
 */
#pragma once

#include "base_data/centers/center_tables.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "support/year_tables.h"

// A year database with the centre tables and the other programs' tables the
// centre windows read, logged in to company 3 as user 7 with the centres'
// update right.
class center_db_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        test_support::declare_year_tables(c, stock::declare_stock_tables, main_window::declare_main_window_tables,
                                          centers::declare_center_tables);
        // Must come before ensure_schema, which creates what the catalogue holds by then.
        declare_more(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        main_window::forget_cached_lists();
        // Filled in only after the reset above, which would wipe these values.
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.user_serial = 7;
        s.active_user_name = QStringLiteral("u7");
        s.right_amkan_updateable = true;
    }
    void TearDown() override {
        startup::reset_login_state();
        main_window::forget_cached_lists();
        db_test::TearDown();
    }

    // The tables a test area that builds on the centres adds.
    virtual void declare_more(schema::catalogue&) {}

    // The defaults give an active centre of the logged-in company; pass another company to prove
    // that foreign rows are left alone.
    void put_center(const QString& code, const QString& name, int in_company = company, int active = 1) {
        conn().exec(QStringLiteral("INSERT INTO center (center_code, center_name, active, company) VALUES (?, ?, ?, ?)"),
                    {code, name, active, in_company});
    }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }
    qint64 centers() { return count(QStringLiteral("SELECT count(*) FROM center WHERE company = ?"), {company}); }

    test_support::recorded_prompts said;
    static constexpr int company = 3;
};
