#pragma once

#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "base_data/list_tables.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/part_record.h"
#include "stock/stock_tables.h"
#include "support/test_db.h"
#include "support/year_tables.h"

// A company with the part tables and every table the usage check reads.
class stock_db_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        test_support::declare_year_tables(c, stock::declare_stock_tables);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.user_serial = 7;
        s.active_user_name = QStringLiteral("u7");
        s.login_date = QStringLiteral("1402/05/06");
        // A user who may change and delete parts and stores; tests of the
        // rights take them away.
        s.right_stock_updateable = true;
        s.right_stock_deleteable = true;
    }
    void TearDown() override {
        startup::reset_login_state();
        db_test::TearDown();
    }

    // A part stored directly, as another program would.
    void put_part(const QString& code, const QString& name, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, company) VALUES (?, ?, ?, ?)"),
                    {code, name, QStringLiteral("عدد"), in_company});
    }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }

    static constexpr int company = 3;
};
