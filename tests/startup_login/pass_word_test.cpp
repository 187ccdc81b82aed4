/*
 * Presses the buttons of the login form against a test database and checks the notices, the login
 * state, the rows in carbar_control and the status the process would end with. A login takes two
 * presses of m_ok: the first connects and makes the tables, the second checks the password, so
 * seed_user has to run between them. The exit tests skip the form and connect with connect_year.
 * The database connection and the login state are shared by the whole process, so the fixture sets
 * them up and clears them around a test.
 */
#include "platform/db/db_error.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace startup;

namespace {

// A fresh installation with the login's tables declared, modal dialogs
// answered by the test and the process end caught.
class startup_login_window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        installation_folder() = home_.path();
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // On sqlite the data folder lies in this test's own temporary directory, so a fixed year
        // cannot meet another test's data. Any other backend takes its year from reserved_years.
        year_ = settings_.kind == db::backend::sqlite
                    ? 1403
                    : test_support::reserved_years(2);
        servers_.servers = {QStringLiteral("local")};
        servers_.years = {QString::number(year_)};
        // The catalogue and the login steps are global and outlive a test. Both are emptied before
        // they are filled, or a second test would add to what the first one left.
        schema::global_catalogue().clear();
        declare_startup_tables(schema::global_catalogue());
        declare_login_tables(schema::global_catalogue());
        schema::clear_login_steps();
        register_login_steps();
        reset_login_state();
        init_forms();
        // No dialog waits for a person: the text is kept, then a button is clicked. A form of
        // another type gets no click and leaves nothing in the lists.
        old_runner_ = set_modal_runner([this](QWidget* form) {
            if (auto* box = dynamic_cast<msg_box*>(form)) {
                notices_ << box->label->text();
                box->m_ok->click();
            } else if (auto* question = dynamic_cast<msg_yesno*>(form)) {
                questions_ << question->label->text();
                (answer_yes_ ? question->m_ok : question->m_cancel)->click();
            }
        });
        // Records the status and returns, so the code that asked for the end runs on inside the
        // test. A second end would show up as a second entry.
        old_ender_ = set_process_ender([this](int status) { ended_ << status; });
    }
    // Both hooks captured this, so the old ones go back before the fixture is destroyed. The
    // temporary folder still exists here, because members are destroyed after TearDown.
    void TearDown() override {
        set_modal_runner(old_runner_);
        set_process_ender(old_ender_);
        test_support::end_year_test(settings_, {year_});
    }

    // Needs an open year with its tables made. The company goes in first because the user row
    // refers to its serial 1. In active, 0 is a user who may log in and 1 a disabled one, the
    // reverse of what the name suggests.
    void seed_user(const QString& password, int active = 0) {
        db::connection& c = db::shared();
        c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("کارخانه")});
        c.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active, zarib_resize, radif) "
                              "VALUES (1, 1, ?, ?, ?, 0, 1)"),
               {QStringLiteral("مدير"), password, active});
    }
    int control_rows() {
        return db::shared().scalar(QStringLiteral("SELECT count(*) FROM carbar_control")).toInt();
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
    server_file servers_;
    // Not emptied during a test, so a size of 1 after several presses means the later ones gave no
    // notice.
    QStringList notices_;
    QStringList questions_;
    QList<int> ended_;
    bool answer_yes_ = true;
    modal_runner old_runner_;
    process_ender old_ender_;
};

TEST_F(startup_login_window, right_password_logs_in_and_writes_one_login_row) {
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    pass_word form(controller);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("فرم ورود به سيستم"));
    EXPECT_EQ(form.password->echoMode(), QLineEdit::Password);
    form.m_ok->click();  // connect
    ASSERT_TRUE(controller.connected()) << notices_.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(db::shared().sql().table_exists(db::shared(), QStringLiteral("carbar_control")));
    seed_user(QStringLiteral("12345"));

    form.password->setText(QStringLiteral("12345"));
    form.m_ok->click();
    EXPECT_TRUE(form.logged_in()) << notices_.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(notices_.isEmpty());
    EXPECT_EQ(login_state().active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(login_state().active_company_name, QStringLiteral("کارخانه"));
    EXPECT_EQ(login_state().zoom_percent, 0);
    EXPECT_EQ(control_rows(), 1);
    EXPECT_TRUE(ended_.isEmpty());
}

// The press that meets the dead session reports the renewal and stops without logging in. The next
// press uses the password still in the box and writes the single row.
TEST_F(startup_login_window, connection_lost_between_the_two_presses_is_reported_and_the_next_press_logs_in) {
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    pass_word form(controller);
    form.m_ok->click();
    ASSERT_TRUE(controller.connected());
    seed_user(QStringLiteral("12345"));

    test_support::kill_connection(db::shared());
    form.password->setText(QStringLiteral("12345"));
    form.m_ok->click();
    ASSERT_EQ(notices_.size(), 1);
    const QString where = db::server_label(db::shared().settings());
    EXPECT_TRUE(notices_[0] == db::session_renewed_notice(where) || notices_[0] == db::session_renewed_rolled_back_notice(where))
        << notices_[0].toStdString();
    EXPECT_FALSE(form.logged_in());
    EXPECT_TRUE(ended_.isEmpty());

    form.m_ok->click();  // the same settings, a new session
    EXPECT_TRUE(form.logged_in()) << notices_.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(login_state().active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(control_rows(), 1);
    EXPECT_EQ(notices_.size(), 1);
    EXPECT_TRUE(ended_.isEmpty());
}

// The lock holder and the form run in one thread, so nothing can release the lock while the press
// is running. The login has to give up by itself, and the time-out of one second keeps that wait
// short.
TEST_F(startup_login_window, a_login_behind_another_workstations_lock_ends_with_a_notice) {
    servers_.timeout_seconds = 1;
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    pass_word form(controller);
    form.m_ok->click();
    ASSERT_TRUE(controller.connected());
    seed_user(QStringLiteral("12345"));
    {
        db::connection other(db::shared().settings(), QStringLiteral("other"));
        other.open_database(db::shared().database_name(), false);
        // Destroyed before other at the closing brace, which ends the lock. The press after the
        // block depends on that.
        db::transaction hold(other, db::transaction::write_lock, 1);
        // PostgreSQL's ACCESS EXCLUSIVE mode blocks even plain reads of the table. In sqlite a
        // writer locks the whole database, so a DELETE is enough although the table has no rows
        // yet.
        other.exec_direct(other.kind() == db::backend::postgres
                              ? QStringLiteral("LOCK TABLE carbar_control IN ACCESS EXCLUSIVE MODE")
                              : QStringLiteral("DELETE FROM carbar_control"));
        form.password->setText(QStringLiteral("12345"));
        form.m_ok->click();
        ASSERT_EQ(notices_.size(), 1);
        // The embedded database's busy wait is told as the data in use; the
        // server's statement time-out as a statement stopped at its time-out.
        if (db::shared().kind() == db::backend::sqlite)
            EXPECT_EQ(notices_[0], db::in_use_sentence) << notices_[0].toStdString();
        else
            EXPECT_EQ(notices_[0], db::statement_timeout_notice) << notices_[0].toStdString();
        EXPECT_FALSE(form.logged_in());
        EXPECT_TRUE(ended_.isEmpty());
    }
    form.m_ok->click();  // the other workstation is done
    EXPECT_TRUE(form.logged_in()) << notices_.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(control_rows(), 1);
}

// Refusals of both kinds add up: one wrong password, one disabled user and three repeats with
// 99999 still in the box make five, and the fifth ends with status 1.
TEST_F(startup_login_window, wrong_password_and_disabled_user_are_refused_and_the_fifth_failure_ends) {
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    pass_word form(controller);
    form.m_ok->click();
    ASSERT_TRUE(controller.connected());
    seed_user(QStringLiteral("12345"));
    db::shared().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (2, 1, 'x', '99999', 1)"));

    form.password->setText(QStringLiteral("11111"));
    form.m_ok->click();
    EXPECT_EQ(notices_, QStringList{QStringLiteral(" رمز عبور معتبر نميباشد ")});
    EXPECT_EQ(login_state().active_user_name, QString());
    // The serial is 1 although nobody is logged in, so it proves no login; the empty name and
    // logged_in() do tell.
    EXPECT_EQ(login_state().user_serial, 1);
    EXPECT_FALSE(form.logged_in());

    form.password->setText(QStringLiteral("99999"));
    form.m_ok->click();
    EXPECT_EQ(notices_.last(), QStringLiteral(" كاربر غير فعال ميباشد امكان وارد شدن با اين رمز وجود ندارد "));
    EXPECT_TRUE(ended_.isEmpty());
    for (int i = 0; i < 3; ++i)
        form.m_ok->click();
    EXPECT_EQ(ended_, QList<int>{1});
    EXPECT_EQ(control_rows(), 0);
}

// With no company row the second press opens company and then carbar. The opener returns true but
// adds no rows, so there is still no user and the form stays logged out.
TEST_F(startup_login_window, first_start_without_company_asks_for_the_set_up_forms) {
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    QStringList opened;
    controller.set_form_opener([&opened](const QString& name) {
        opened << name;
        return true;
    });
    pass_word form(controller);
    form.m_ok->click();
    form.password->setText(QStringLiteral("12345"));
    form.m_ok->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("company"), QStringLiteral("carbar")}));
    EXPECT_EQ(login_state().zoom_percent, 12);
    EXPECT_FALSE(form.logged_in());
}

TEST_F(startup_login_window, exit_asks_then_writes_the_exit_row_and_ends) {
    connect_year(settings_, QStringLiteral("local"), QString::number(year_));
    seed_user(QStringLiteral("12345"));
    answer_yes_ = false;
    exit_command();
    EXPECT_EQ(questions_.size(), 1);
    EXPECT_TRUE(ended_.isEmpty());
    EXPECT_EQ(control_rows(), 0);

    answer_yes_ = true;
    exit_command();
    EXPECT_EQ(ended_, QList<int>{0});
    EXPECT_FALSE(db::shared().is_open());
    // The exit closed the shared connection, so the year is opened again to read the row.
    db::shared().open_year(year_);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), QStringLiteral("خروج"));
}

// Without the table the row cannot be inserted. The question is answered yes by default, and the
// process must still end once, with status 0.
TEST_F(startup_login_window, exit_ends_even_when_the_row_cannot_be_written) {
    connect_year(settings_, QStringLiteral("local"), QString::number(year_));
    db::shared().exec_direct(QStringLiteral("DROP TABLE carbar_control"));
    exit_command();
    EXPECT_EQ(ended_, QList<int>{0});
}

}  // namespace

namespace {

// Two forms are needed: the first one's press creates the company table, and the names can be
// inserted only after that. The second form finds both rows when it connects.
TEST_F(startup_login_window, the_window_is_as_wide_as_its_longest_company_name) {
    const QString longest = QStringLiteral("شرکت توليدي و صنعتي با نامي بلند براي آزمودن پنجره");
    {
        login_controller first(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
        pass_word form(first);
        form.m_ok->click();  // connect: the tables are made
        ASSERT_TRUE(first.connected()) << notices_.join(QStringLiteral("|")).toStdString();
        db::shared().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?), (2, ?)"),
                          {QStringLiteral("کوتاه"), longest});
    }
    login_controller controller(home_.path(), settings_, servers_, QStringLiteral("ندارد"));
    pass_word form(controller);
    form.show();
    form.m_ok->click();
    ASSERT_TRUE(controller.connected()) << notices_.join(QStringLiteral("|")).toStdString();
    ASSERT_EQ(form.company->count(), 2);
    // Measured in the box's own font, so the check does not depend on the fonts of the machine.
    const int text_width = form.company->fontMetrics().horizontalAdvance(form.company->itemText(1));
    EXPECT_GE(form.company->width(), text_width);
    EXPECT_GE(form.width(), text_width);
}

}  // namespace
