/*
 * Gives the referral tests a database with the login, base data, cartable and referral tables,
 * plus short helpers that insert the rows a test needs. SetUp must run before any helper, since it
 * creates the tables. The helpers write through conn(), while the program's shared connection is a
 * second one to the same database.
 */
#pragma once

#include "automation/cartable/core/cartable_tables.h"
#include "automation/referral/referral_area.h"
#include "base_data/list_tables.h"
#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/test_db.h"

// Automation members with their units and kinds, lists 5, 9 and 27 and the
// chart, for the user B of company 1.
class referral_db_test : public test_support::db_test {
protected:
    // The base SetUp comes first because conn() is used right after it. Login state is reset
    // before its fields are set, so nothing from an earlier test remains.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        cartable::declare_cartable_tables(c);
        automation::referral::declare_referral_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        startup::login_state_mut().active_company = 1;
        // The name ends in a blank, while the tests store the user's rows under "B".
        startup::login_state_mut().active_user_name = QStringLiteral("B ");
        startup::login_state_mut().zoom_percent = 0;
        db::install_shared(second_connection());
    }
    // Undoes SetUp in reverse: the shared connection is withdrawn before the base class tears the
    // database down.
    void TearDown() override {
        db::install_shared(nullptr);
        startup::reset_login_state();
        db_test::TearDown();
    }
    void member(const QString& name, const QString& unit, int active = 0, int company = 1,
                const QString& substitute = {}) {
        conn().exec(QStringLiteral("INSERT INTO dabir_adari (name, vahead, active, company, person_add) VALUES (?, ?, ?, ?, ?)"),
                    {name, unit, active, company, substitute});
    }
    void unit_of(const QString& user, const QString& unit, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO dabir_adari_vahead (name, vahead, company) VALUES (?, ?, ?)"),
                    {user, unit, company});
    }
    void allowed(const QString& user, const QString& kind, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO dabir_adari_sanad (name, sanad, company) VALUES (?, ?, ?)"),
                    {user, kind, company});
    }
    // A table name cannot be a bound parameter, so it is joined into the statement; callers pass
    // literals.
    void list_entry(const char* table, int code, const QString& text, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                        QStringLiteral(" (code, explain, company) VALUES (?, ?, ?)"),
                    {code, text, company});
    }
    void chart(const QString& node, const QString& parent, int radif, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO dabir_auto_chart (node, parent, radif, company) VALUES (?, ?, ?, ?)"),
                    {node, parent, radif, company});
    }
};
