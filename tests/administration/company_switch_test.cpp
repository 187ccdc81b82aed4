/*
 * Tests moving a logged-in session to another company with change_company() or to another year
 * with change_year(), along with the year form and the closing of open windows. Both calls work on
 * state shared by the whole process: the shared connection, the login state and the hooks. The
 * fixture therefore sets that state up anew before a test and ends its years afterwards. A switch
 * that succeeds moves user, company, rights and log together; a refused one must leave all of them
 * as they were.
 */
#include "administration/company_switch.h"
#include "administration/switch_forms.h"
#include "platform/db/db_error.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>

using namespace administration;

namespace {

// Two companies with a user each in one year, logged in to company 1; a
// second year database beside it on the same server or data folder.
class administration_switch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        startup::installation_folder() = home_.path();
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // On SQLite the data lies in this test's own folder, so a fixed year will do. A server may
        // be shared with other tests, so two years are reserved there: `year_` and the one after
        // it, which the year changes move to.
        year_ = settings_.kind == db::backend::sqlite ? 1403
                                                      : test_support::reserved_years(2);
        // Emptied before the declarations, so that tables declared by an earlier test do not end
        // up in this one's databases.
        schema::global_catalogue().clear();
        startup::declare_startup_tables(schema::global_catalogue());
        startup::declare_login_tables(schema::global_catalogue());
        schema::clear_login_steps();
        startup::reset_login_state();
        rights_calls_ = 0;
        // Stands in for the loading of rights: it counts the calls and keeps the last company and
        // user, so a test can tell both that rights were loaded and for whom.
        startup::set_apply_user_rights([this](db::connection&, int company, int user) {
            ++rights_calls_;
            rights_for_ = {company, user};
        });
        // Must follow the declarations above, because seed() fills tables and columns that are
        // expected to exist once the year is connected.
        startup::connect_year(settings_, QStringLiteral("local"), QString::number(year_));
        seed(db::shared());
        log_in(1, QStringLiteral("11111"));
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is taken off before the fixture goes
        // away.
        startup::set_apply_user_rights(nullptr);
        test_support::end_year_test(settings_, {year_, year_ + 1});
    }
    static void seed(db::connection& c) {
        c.exec(QStringLiteral("INSERT INTO company (serial, name, description1) VALUES (1, 'الف', 'h1'), (2, 'ب', 'h2')"));
        // In `active`, 0 marks a user who can log in and 1 a disabled one: 'off' is refused even
        // with the right password. The differing `zarib_resize` values, 12 and 25, show whose
        // settings are in force after a switch.
        c.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active, zarib_resize) VALUES "
                              "(1, 1, 'u1', '11111', 0, 12), (2, 2, 'u2', '22222', 0, 25), (3, 2, 'off', '33333', 1, 0)"));
    }
    // Logs in without the switch functions, so it loads no rights and writes no change to the log:
    // both counts still start at 0 in the test body.
    void log_in(int company, const QString& password) {
        startup::user_row u;
        ASSERT_EQ(startup::find_user(db::shared(), company, password, &u), startup::user_lookup::found);
        startup::fill_login_state(db::shared(), company, u, home_.path());
        startup::login_state_mut().fiscal_year = QString::number(year_);
    }
    // An older layout on purpose: there is no `carbar_control` table and `carbar` has no
    // `zarib_resize`, so an upgrade shows as a change of layout. It has no users; a test that
    // needs one adds it.
    static void seed_minimal(db::connection& c) {
        c.exec_direct(QStringLiteral("CREATE TABLE company (serial int, name varchar(50))"));
        c.exec_direct(QStringLiteral("CREATE TABLE carbar (serial int, company smallint, name varchar(50), pass_word varchar(20), active smallint)"));
        c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("الف")});
    }
    // Counts the entries filed as a change, the kind a company switch and a year change both
    // write.
    int log_rows(db::connection& c) {
        return c.scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {QStringLiteral("تغيير")}).toInt();
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
    int rights_calls_ = 0;
    std::pair<int, int> rights_for_;
};

// No user name is given: the company and the password together find the user, here "u2".
TEST_F(administration_switch, company_switch_with_a_valid_password_moves_user_company_and_rights) {
    const switch_result r = change_company(db::shared(), 2, QStringLiteral("ب"), QStringLiteral("الف"), QStringLiteral("22222"));
    ASSERT_TRUE(r.ok) << r.notice.toStdString();
    EXPECT_EQ(r.notice, company_changed_notice);
    const auto& s = startup::login_state();
    EXPECT_EQ(s.active_company, 2);
    EXPECT_EQ(s.active_company_name, QStringLiteral("ب"));
    EXPECT_EQ(s.active_user_name, QStringLiteral("u2"));
    // u2's `zarib_resize`; u1's was 12, so an old value left in place would be noticed.
    EXPECT_EQ(s.zoom_percent, 25);
    EXPECT_EQ(s.report_header1, QStringLiteral("h2"));
    // The hook got company 2 and user 2, the new pair and not the one logged in before.
    EXPECT_EQ(rights_for_, std::make_pair(2, 2));
    EXPECT_EQ(log_rows(db::shared()), 1);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT attach FROM carbar_control")).toString(),
              QStringLiteral(" تغيير شركت فعال از الف به شركت ب"));
}

TEST_F(administration_switch, refused_switches_change_nothing) {
    struct probe {
        int company;
        QString list_text;
        QString password;
        QString notice;
    };
    // The first case has a valid number and password but no text in the list, and that alone is
    // enough to be refused. The last has the right password of a disabled user, which gets a
    // notice of its own.
    const probe cases[] = {
        {2, QString(), QStringLiteral("22222"), no_company_notice},
        {2, QStringLiteral("ب"), QStringLiteral("11111"), startup::wrong_password_notice},  // a password of company 1
        {2, QStringLiteral("ب"), QStringLiteral(" 22222"), startup::wrong_password_notice},  // compared as typed
        {2, QStringLiteral("ب"), QStringLiteral("33333"), startup::disabled_user_notice},
    };
    for (const probe& p : cases) {
        const switch_result r = change_company(db::shared(), p.company, p.list_text, QStringLiteral("الف"), p.password);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.notice, p.notice) << p.password.toStdString();
        // Checked after every case, so a login state changed by one refusal cannot be hidden by
        // the next.
        EXPECT_EQ(startup::login_state().active_company, 1);
        EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("u1"));
    }
    EXPECT_EQ(rights_calls_, 0);
    EXPECT_EQ(log_rows(db::shared()), 0);
}

TEST_F(administration_switch, year_change_reconnects_upgrades_and_logs_in_the_new_year) {
    {
        // The block closes this connection before the year change opens the same database.
        db::connection other(settings_);
        other.open_year(year_ + 1);
        // Written out in the older layout, without `carbar_control` and `zarib_resize`; the checks
        // at the end look for both.
        other.exec_direct(QStringLiteral("CREATE TABLE company (serial int, name varchar(50))"));
        other.exec_direct(QStringLiteral("CREATE TABLE carbar (serial int, company smallint, name varchar(50), pass_word varchar(20), active smallint)"));
        other.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'سال بعد')"));
        other.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (7, 1, 'next', '77777', 0)"));
    }
    const QString next = QString::number(year_ + 1);
    // Latest first (other tests' years may share the server).
    const QStringList years = listed_years(settings_);
    ASSERT_TRUE(years.contains(next));
    // The list runs from the latest year down, so the later year has the smaller index.
    EXPECT_LT(years.indexOf(next), years.indexOf(QString::number(year_)));
    for (int i = 1; i < years.size(); ++i)
        EXPECT_GT(years.at(i - 1).toInt(), years.at(i).toInt());
    ASSERT_EQ(companies_of_year(settings_, next).size(), 1u);

    // The blanks round the password are accepted here, " 77777 " matching '77777', whereas a
    // company switch compares it as typed and refuses " 22222".
    const switch_result r = change_year(next, 1, QStringLiteral("سال بعد"), QStringLiteral("الف"), QString::number(year_),
                                        QStringLiteral(" 77777 "));
    ASSERT_TRUE(r.ok) << r.notice.toStdString();
    // The shared connection itself has moved, so code that uses db::shared() now works on the new
    // year.
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(startup::login_state().fiscal_year, next);
    EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("next"));
    // Upgraded: the older layout gained the declared tables and columns.
    EXPECT_TRUE(db::shared().sql().table_exists(db::shared(), QStringLiteral("carbar_control")));
    EXPECT_TRUE(db::shared().sql().columns_of(db::shared(), QStringLiteral("carbar")).contains(QStringLiteral("zarib_resize")));
    // The entry is in the new year's log, a table that did not exist there before the upgrade.
    EXPECT_EQ(log_rows(db::shared()), 1);
}

TEST_F(administration_switch, failed_year_change_keeps_the_old_year_connected) {
    // There is no year 9, so this is refused for the year, although the password is right for the
    // current one.
    const switch_result missing = change_year(QStringLiteral("9"), 1, QStringLiteral("الف"), QStringLiteral("الف"),
                                              QString::number(year_), QStringLiteral("11111"));
    EXPECT_EQ(missing.notice, year_missing_notice);
    {
        db::connection other(settings_);
        other.open_year(year_ + 1);
        // This time the year exists but has no users, so the refusal comes from the password
        // check.
        seed_minimal(other);
    }
    const switch_result wrong = change_year(QString::number(year_ + 1), 1, QStringLiteral("الف"), QStringLiteral("الف"),
                                            QString::number(year_), QStringLiteral("00000"));
    EXPECT_EQ(wrong.notice, no_user_with_password_notice);
    // Both refusals are behind us: the shared connection must still be open, on the old year, with
    // u1 logged in.
    EXPECT_TRUE(db::shared().is_open());
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));
    EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("u1"));
}

TEST_F(administration_switch, a_refused_year_change_leaves_the_other_year_untouched) {
    {
        db::connection other(settings_);
        other.open_year(year_ + 1);
        seed_minimal(other);
        // One user who can log in and one disabled, so that both kinds of refusal and then a
        // success can be tried on the same year.
        other.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES "
                                  "(7, 1, 'next', '77777', 0), (8, 1, 'off', '88888', 1)"));
    }
    // Lists the other year's columns over a connection of its own, apart from the shared one,
    // which has to stay on the old year. Comparing two such lists shows whether the layout was
    // touched in between.
    auto layout = [this] {
        db::connection other(settings_, QStringLiteral("probe"));
        other.open_year(year_ + 1, false);
        return other.sql().all_columns(other);
    };
    const auto before = layout();
    QStringList shown;
    // Notes the years announced as shown; a refused change must announce none.
    set_year_shown_hook([&shown](const QString& y) { shown << y; });
    // "00000" belongs to nobody and "88888" to the disabled user, so the change is stopped once
    // for each reason.
    for (const QString& password : {QStringLiteral("00000"), QStringLiteral("88888")}) {
        const switch_result r = change_year(QString::number(year_ + 1), 1, QStringLiteral("الف"), QStringLiteral("الف"),
                                            QString::number(year_), password);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.notice, password == QStringLiteral("00000") ? no_user_with_password_notice
                                                                : startup::disabled_user_notice);
    }
    // No table or column was added there, no rights or lists were loaded,
    // and the program is on its own year.
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(rights_calls_, 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));

    // The same call with a valid password goes through, which shows that the refusals above were
    // due to the password alone.
    const switch_result r = change_year(QString::number(year_ + 1), 1, QStringLiteral("الف"), QStringLiteral("الف"),
                                        QString::number(year_), QStringLiteral("77777"));
    // Taken off before the ASSERT, which could leave the test while the hook still refers to the
    // local `shown`.
    set_year_shown_hook(nullptr);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(shown, QStringList{QString::number(year_ + 1)});
    EXPECT_NE(layout(), before);  // upgraded once the password was accepted
}

TEST_F(administration_switch, the_company_chosen_in_the_year_form_stays_chosen_when_the_year_box_is_left) {
    {
        db::connection other(settings_);
        other.open_year(year_ + 1);
        seed_minimal(other);
        // A second company, so that the choice can stand at index 1; a list refilled and put back
        // on its first entry would then be noticed.
        other.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (2, 'ب')"));
    }
    new_daftar form;
    form.show();
    const int at = form.mnew_year->findText(QString::number(year_ + 1));
    ASSERT_GE(at, 0);
    form.mnew_year->setCurrentIndex(at);
    form.mnew_year->setFocus();
    // Called directly, so the list is filled for the chosen year without waiting for the box to
    // lose the focus.
    form.fill_companies_of_year();
    ASSERT_EQ(form.list_company->count(), 2);
    form.list_company->setCurrentIndex(1);
    // Back into the year box and out again, without choosing another year.
    QEvent out(QEvent::FocusOut);
    // The event is sent by hand, so the result does not depend on the window really having the
    // focus.
    QApplication::sendEvent(form.mnew_year, &out);
    EXPECT_EQ(form.list_company->currentIndex(), 1);
    EXPECT_EQ(form.list_company->currentData().toInt(), 2);
    // Another year that has the same company keeps it too.
    const int current = form.mnew_year->findText(QString::number(year_));
    ASSERT_GE(current, 0);
    form.mnew_year->setCurrentIndex(current);
    form.fill_companies_of_year();
    // Compared by the company number kept with the entry, not by its index, because the other
    // year's list need not have the same order.
    EXPECT_EQ(form.list_company->currentData().toInt(), 2);
    EXPECT_EQ(form.list_company->currentText(), QStringLiteral("ب"));
}

// Loads two windows and expects the one named "main_test_window" to outlive the closing. Each
// widget gets the name it is registered under as its object name.
TEST_F(administration_switch, a_switch_closes_every_form_but_main) {
    startup::register_form(QStringLiteral("main_test_window"), startup::form_kind::child, [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("main_test_window"));
        return w;
    });
    startup::register_form(QStringLiteral("some_list"), startup::form_kind::child, [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("some_list"));
        return w;
    });
    startup::load_form(QStringLiteral("main_test_window"));
    // Both are loaded beforehand, so a null pointer below means that the window was closed, not
    // that it had yet to be opened.
    startup::load_form(QStringLiteral("some_list"));
    close_forms_but_main();
    EXPECT_NE(startup::loaded_form(QStringLiteral("main_test_window")), nullptr);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("some_list")), nullptr);
}

}  // namespace
