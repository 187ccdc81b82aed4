/*
 * Runs the year upgrade against real databases from within a logged-in installation. The fixture
 * makes a temporary home, declares the tables and login steps, and connects to year_; the test
 * then upgrades two other years, one present and one absent, and looks at the outcome through a
 * separate connection.
 */
#include "administration/schema_forms/year_upgrade.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// An installation logged into its year, with the login's tables declared.
class year_upgrade_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        startup::installation_folder() = home_.path();
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // The server branch reserves three years because the test also uses year_ + 1 and year_ +
        // 2.
        year_ = settings_.kind == db::backend::sqlite
                    ? 1403
                    : test_support::reserved_years(3);
        // The catalogue and login steps outlive a single test, so they are emptied before being
        // filled, and connect_year comes last.
        schema::global_catalogue().clear();
        startup::declare_startup_tables(schema::global_catalogue());
        startup::declare_login_tables(schema::global_catalogue());
        schema::clear_login_steps();
        startup::register_login_steps();
        startup::reset_login_state();
        startup::connect_year(settings_, QStringLiteral("local"), QString::number(year_));
    }
    void TearDown() override {
        test_support::end_year_test(settings_, {year_, year_ + 1, year_ + 2});
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
};

TEST_F(year_upgrade_test, update_form_upgrades_each_chosen_year_database) {
    db::connection admin(settings_);
    const QString other = db::year_database_name(year_ + 1);
    admin.drop_database(other);
    admin.create_database(other);
    EXPECT_TRUE(administration::year_databases(settings_).contains(other));
    const QString missing = db::year_database_name(year_ + 2);
    const auto results = administration::upgrade_year_databases(settings_, {other, missing});
    ASSERT_EQ(results.size(), 2u);
    // Results keep the order of the names passed in.
    EXPECT_TRUE(results[0].ok);
    EXPECT_FALSE(results[1].ok);  // no such database: reported, not created
    db::connection check(settings_);
    check.open_database(other, false);
    // The database was created bare, so this table can only come from the upgrade.
    EXPECT_TRUE(check.sql().table_exists(check, QStringLiteral("carbar")));
    check.close();
    // Upgrading other years must leave the shared connection on the login's year.
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));
    admin.drop_database(other);
    admin.drop_database(missing);
}

}  // namespace
