/*
 * Fills the user and log tables, opens the activity-log window on them and checks what its grid
 * shows after searches, clicks and focus moves. The first fixture sets the global login state and
 * stores the rows before it builds the form, since the form takes its opening dates and user list
 * from them. Message boxes go to a replaced modal runner that records their text, so a test can
 * assert on notices without anything blocking. Tests reach the grid through its model, and a
 * derived fixture adds a shown, active window for the focus cases.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/test_db.h"
#include "support/typed_meanwhile.h"
#include "platform/ui/date_box.h"
#include "users/carbar_control.h"
#include "users/users_area.h"
#include "platform/text/text_input.h"

#include "platform/db/xml_rowset.h"
#include "platform/ui/grid/item_grid.h"


#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace users;

namespace {

// Three of the five log rows fall on this day. Dates are kept as zero-padded text, so comparing
// them as strings follows the calendar.
const QString day = QStringLiteral("1403/02/10");

// Users of two companies and log rows around one day, stored out of order.
class users_carbar_control_test : public test_support::db_test {
protected:
    // The order matters: the tables must exist before the inserts, and the login date, company and
    // users must be in place before the form is constructed, because the opening test reads them
    // from it without any further load.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        startup::login_state_mut().active_company = 1;
        startup::login_state_mut().login_date = day;
        startup::login_state_mut().zoom_percent = 0;

        // One carbar row stands for one right, so user 1 has two rows but must be listed once.
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_tolid_program"));
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_amkan"));
        // The padded name shows that the user list is trimmed.
        add_user(2, 1, QStringLiteral(" حسابدار "), QStringLiteral("menu_tolid"));
        add_user(3, 2, QStringLiteral("انباردار"), QStringLiteral("menu_tolid"));

        // The rows at 23:59:59 the day before and 00:00:01 the day after sit right at the edges of
        // the day, so a bound that is slightly off changes the row count.
        log(QStringLiteral("1403/02/10  14:00:00 "), 2, 1);
        log(QStringLiteral("1403/02/09  23:59:59 "), 1, 1);
        log(QStringLiteral("1403/02/10  08:30:00 "), 3, 2);
        log(QStringLiteral("1403/02/11  00:00:01 "), 1, 1);
        log(QStringLiteral("1403/02/10  09:15:00 "), 1, 2);

        // The lambda captures this fixture, so the previous runner is kept and put back in
        // TearDown; otherwise a later test would call into a destroyed object. Widgets other than
        // a msg_box are ignored.
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            if (auto* box = dynamic_cast<startup::msg_box*>(w))
                notices << box->label->text();
        });
        form = new carbar_control(&conn());
    }
    // The form goes first, while the connection it was given a pointer to and the runner that may
    // still record notices are both in place.
    void TearDown() override {
        delete form;
        startup::set_modal_runner(old_runner_);
        db_test::TearDown();
    }

    void add_user(int serial, int company, const QString& name, const QString& right) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability) "
                                   "VALUES (?, ?, ?, ?, 1, '', ?)"),
                    {serial, company, name, QStringLiteral("p%1").arg(serial), right});
    }
    // The name is built from the serial, as in user3, and does not match the carbar name. Several
    // texts are padded with blanks so that tests can tell trimmed columns from stored ones.
    void log(const QString& datetime, int serial, int company) {
        conn().exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company, "
                                   "farsi_saz, computer_name, computer_ip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {datetime, serial, QStringLiteral("user%1").arg(serial), QStringLiteral(" ورود "),
                     QStringLiteral(" ورود به سيستم "), company, QStringLiteral(" farsi "), QStringLiteral("pc"),
                     QStringLiteral("10.0.0.1")});
    }

    // Reads the display text in the model's row order, so a comparison covers both content and
    // sorting.
    QStringList column(int c) const {
        QStringList values;
        const auto* model = form->SSDBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->index(r, c).data().toString();
        return values;
    }
    QStringList listed_datetimes() const { return column(5); }

    // Owned by the fixture, without a parent widget; TearDown deletes it.
    carbar_control* form = nullptr;
    QStringList notices;
    startup::modal_runner old_runner_;
};

TEST_F(users_carbar_control_test, opens_on_the_login_date_with_the_companys_users_and_an_empty_grid) {
    EXPECT_EQ(form->objectName(), QStringLiteral("carbar_control"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("كنترل كاربران & امكانات"));
    EXPECT_EQ(form->mdate1->date_text(), day);
    EXPECT_EQ(form->mdate2->date_text(), day);
    // Four carbar rows shrink to two entries: company 2's user is left out and the two rows of
    // user 1 become one.
    const std::vector<activity_user> expected = {{1, QStringLiteral("مدير")}, {2, QStringLiteral("حسابدار")}};
    EXPECT_EQ(form->users(), expected);
    EXPECT_EQ(form->list_carbar->count(), 2);
    EXPECT_TRUE(form->list_carbar->currentText().isEmpty());
    EXPECT_EQ(form->SSDBGrid1->model()->rowCount(), 0);
    QStringList captions;
    for (int c = 0; c < form->SSDBGrid1->model()->columnCount(); ++c)
        captions << form->SSDBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, activity_log_captions());
}

// The active company is 1, yet it does not filter the log. The day's rows were stored as 14:00,
// 08:30, 09:15 and must come back sorted by time, which gives the users 3, 1, 2.
TEST_F(users_carbar_control_test, a_search_without_a_user_lists_the_days_rows_of_every_company_oldest_first) {
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(listed_datetimes(), (QStringList{QStringLiteral("1403/02/10  08:30:00 "),
                                               QStringLiteral("1403/02/10  09:15:00 "),
                                               QStringLiteral("1403/02/10  14:00:00 ")}));
    // Users of both companies; the first three columns come trimmed.
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(0).first(), QStringLiteral("farsi"));
    EXPECT_EQ(column(1).first(), QStringLiteral("ورود به سيستم"));
    EXPECT_EQ(column(2).first(), QStringLiteral("ورود"));
    EXPECT_EQ(column(7).first(), QStringLiteral("10.0.0.1"));
}

// A long log is read beside the window: a key typed meanwhile in another
// window is handled while the rows are read, every row comes in, and the
// exports get the rows as stored.
TEST_F(users_carbar_control_test, a_long_log_is_read_beside_the_window) {
    constexpr int logged = 3000;
    // The number is padded by adding 100000 and cutting four characters from the third: 1 gives
    // 100001 and then 0001, 3000 gives 103000 and then 3000. Text order therefore equals numeric
    // order up to 9999, and the new rows sort after the 14:00 row.
    conn().exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company, farsi_saz, "
                               "computer_name, computer_ip) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "SELECT '1403/02/10  15:' || substr(CAST(100000 + i AS VARCHAR(10)), 3, 4), 1, 'user1', "
                               "' ورود ', ' ', 1, ' farsi ', 'pc', '' FROM n"),
                {logged});
    // The callback samples the grid's row count at the moment the key is handled; zero means the
    // key did not have to wait for the rows.
    test_support::typed_meanwhile key([&] { return form->SSDBGrid1->data_row_count(); });
    key.press();
    form->search();
    EXPECT_TRUE(key.handled());
    EXPECT_EQ(key.listed_when_handled(), 0) << "the window answered only once the log was read";
    // The three stored rows of the day come on top of the 3000. This is an ASSERT because last()
    // on an empty list below would be invalid.
    ASSERT_EQ(form->SSDBGrid1->data_row_count(), logged + 3);
    EXPECT_EQ(listed_datetimes().last(), QStringLiteral("1403/02/10  15:3000"));
    EXPECT_EQ(column(2).last(), QStringLiteral("ورود"));
    ASSERT_NE(form->SSDBGrid1->source_rows(), nullptr);
    EXPECT_EQ(form->SSDBGrid1->source_rows()->rows.size(), std::size_t(logged + 3));
}

TEST_F(users_carbar_control_test, the_date_range_bounds_the_rows) {
    struct range_case {
        QString from;
        QString to;
        int rows;
    };
    // The middle case finds the 23:59:59 row, so the upper bound takes in the whole of its day and
    // not just its start. A reversed range gives no rows and is not swapped.
    const range_case cases[] = {
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), 5},
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/09"), 1},
        {QStringLiteral("1403/02/11"), QStringLiteral("1403/02/09"), 0},
    };
    for (const range_case& c : cases) {
        form->mdate1->set_date_text(c.from);
        form->mdate2->set_date_text(c.to);
        form->search();
        EXPECT_EQ(form->SSDBGrid1->model()->rowCount(), c.rows) << c.from.toStdString() << " " << c.to.toStdString();
    }
    // "تا" copies the from-date: exactly one day.
    form->mdate1->set_date_text(QStringLiteral("1403/02/11"));
    // The last case left the second box at 1403/02/09, so the new value can only come from this
    // click.
    QTest::mouseClick(form->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(form->mdate2->date_text(), QStringLiteral("1403/02/11"));
    form->search();
    EXPECT_EQ(listed_datetimes(), QStringList{QStringLiteral("1403/02/11  00:00:01 ")});
}

// The choice list holds only the active company's users, but the rows found for a user are not
// limited to that company. User 1 has three rows, and the middle one belongs to company 2.
TEST_F(users_carbar_control_test, a_chosen_user_lists_that_users_rows_of_every_company_and_an_erased_box_all) {
    form->list_carbar->setCurrentIndex(0);  // مدير, number 1
    form->mdate1->set_date_text(QStringLiteral("1403/02/01"));
    form->mdate2->set_date_text(QStringLiteral("1403/02/30"));
    form->search();
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(listed_datetimes().at(1), QStringLiteral("1403/02/10  09:15:00 "));  // company 2

    // Blanks alone count as no user, so the filter is dropped and all five rows return.
    form->list_carbar->setEditText(QStringLiteral("  "));
    form->search();
    EXPECT_EQ(form->SSDBGrid1->model()->rowCount(), 5);
}

class users_carbar_control_focus_test : public users_carbar_control_test {
protected:
    // Qt gives keyboard focus only inside an active window. If activation fails, the ASSERT in
    // SetUp makes the test framework skip the test body.
    void SetUp() override {
        users_carbar_control_test::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The box must hold the focus first, or leaving it would raise no focus-out. The second round
    // of events lets work queued during the first run before the caller checks.
    void type_in_user_box_and_leave(const QString& text) {
        form->list_carbar->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        form->list_carbar->setEditText(text);
        form->mdate1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(users_carbar_control_focus_test, a_name_not_in_the_list_is_refused_and_keeps_the_focus) {
    type_in_user_box_and_leave(QStringLiteral("ناشناس"));
    // Exactly one notice: handing the focus back must not raise the refusal again.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first(), text_input::invalid_entry_text);
    EXPECT_EQ(notices.first(), QStringLiteral(" پارامتر وارد شده معتبر نميباشد 0000  لطفا مجدد وارد نماييد "));
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // In an editable combo box either the box or its inner line edit may be reported as the focus
    // widget, so both are accepted.
    EXPECT_TRUE(focus == form->list_carbar || focus == form->list_carbar->lineEdit())
        << (focus ? focus->objectName().toStdString() : std::string("none"));
    EXPECT_EQ(form->focusWidget(), form->list_carbar);
}

TEST_F(users_carbar_control_focus_test, a_listed_name_or_an_empty_box_lets_the_focus_go) {
    // The leading blank is ignored when the name is matched, and leaving the box selects the
    // entry, so the search below filters on user 2.
    type_in_user_box_and_leave(QStringLiteral(" حسابدار"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->mdate1);
    EXPECT_EQ(form->list_carbar->currentIndex(), 1);
    form->search();
    EXPECT_EQ(column(3), QStringList{QStringLiteral("2")});

    type_in_user_box_and_leave(QString());
    // The list is not cleared between the two steps, so this covers both.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->mdate1);
}

TEST_F(users_carbar_control_test, the_delete_button_changes_nothing) {
    form->search();
    const int shown = form->SSDBGrid1->model()->rowCount();
    // Without rows in the grid, the unchanged count below would prove nothing.
    ASSERT_GT(shown, 0);
    QTest::mouseClick(form->mm_delete, Qt::LeftButton);
    EXPECT_EQ(form->SSDBGrid1->model()->rowCount(), shown);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar_control")).toInt(), 5);
    EXPECT_TRUE(notices.isEmpty());
}

TEST(users_area, registers_the_activity_log_as_a_child_window) {
    register_users_area();
    EXPECT_EQ(startup::kind_of(QStringLiteral("carbar_control")), startup::form_kind::child);
    // Empties the rights hook, which is global and would otherwise be shared with later tests in
    // the same run.
    startup::set_apply_user_rights({});
}

}  // namespace
