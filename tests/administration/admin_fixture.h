/*
 * Gives the administration tests a year database with the login tables and the company card's own,
 * and short helpers to seed companies and count rows.
 */
#pragma once

#include "administration/company_use.h"
#include "platform/ui/browse/browse_controller.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/login_tables.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"

namespace admin_test {

using recorded_prompts = test_support::recorded_prompts;

// A year database with the company card's tables.
class company_db : public test_support::db_test {
protected:
    // The base set-up runs first, because the tables are made through conn().
    void SetUp() override {
        db_test::SetUp();
        test_support::make_login_tables(conn(), administration::declare_company_use_tables);
    }
    int count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toInt(); }
    // Inserts straight into the table, past the card, so no settings rows or log entry come with
    // it.
    void add_company(int serial, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, ?)"), {serial, name});
    }
};

}  // namespace admin_test
