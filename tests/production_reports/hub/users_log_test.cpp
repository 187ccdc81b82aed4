/*
 * Drives the form tolid_carbar_control through its own widgets and checks what its grid, messages,
 * database table and printed pages then hold. The fixture seeds users and log rows, opens the form
 * and leaves it in `form`; a test then sets the dates and the user, starts a calculation by a
 * click or by calculate(), and reads the grid back as text. Lists of thousands of rows are still
 * loading when the click returns, so those tests check listing() before they act and wait for the
 * end where they need every row. The last test opens no form and checks the default dates
 * directly.
 */
#include "platform/text/text_input.h"
#include "production_reports/fixture.h"

#include "main_window/print/grid_export.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "production_reports/hub/users_log.h"
#include "support/report_listing.h"

#include <QComboBox>
#include <QPointer>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

// The date the form must show in both date boxes when it opens. The seeded rows lie on this day
// and on the days just before and after it.
const QString day = QStringLiteral("1403/02/10");

// Users of two companies and log rows around one day, stored out of order.
class users_log_test : public production_reports_test {
protected:
    // The rows sit on the edges that a day filter can get wrong: one second before midnight on the
    // 9th and on the 10th, and one second after midnight on the 11th. For company 1 that makes one
    // row on the 9th, two on the 10th and one on the 11th; the 08:30 row belongs to company 2 and
    // must never be listed. The form is opened last, after its users and rows are stored. A failed
    // ASSERT here keeps the test body from running with a null form.
    void SetUp() override {
        production_reports_test::SetUp();
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_tolid"));
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_tolid_setup"));
        add_user(2, 1, QStringLiteral("حسابدار "), QStringLiteral("menu_tolid"));
        add_user(3, 2, QStringLiteral("انباردار"), QStringLiteral("menu_tolid"));
        log(QStringLiteral("1403/02/10  14:00:00 "), 2, 1, QStringLiteral("  درج "));
        log(QStringLiteral("1403/02/09  23:59:59 "), 1, 1, QStringLiteral("حذف"));
        log(QStringLiteral("1403/02/10  08:30:00 "), 3, 2, QStringLiteral("درج"));
        log(QStringLiteral("1403/02/10  23:59:59 "), 1, 1, QStringLiteral("قطعي نمودن"));
        log(QStringLiteral("1403/02/11  00:00:01 "), 1, 1, QStringLiteral("درج"));
        startup::show_form(QStringLiteral("tolid_carbar_control"));
        form = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_carbar_control"));
        ASSERT_NE(form, nullptr);
    }
    // Stores one row per right, so user 1, who has two rights, has two rows in carbar and must
    // still appear once in the user list.
    void add_user(int serial, int company, const QString& name, const QString& right) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability) "
                                   "VALUES (?, ?, ?, '', 1, '', ?)"),
                    {serial, company, name, right});
    }
    // The stored name is "user1", "user2" and so on, which differs from the names in carbar. A
    // filter on a carbar name can therefore match these rows through the serial, not through this
    // column. The blanks around the attach text are there to show where it is trimmed and where it
    // is kept.
    void log(const QString& datetime, int serial, int company, const QString& amal) {
        conn().exec(QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {datetime, serial, QStringLiteral("user%1").arg(serial), amal,
                     QStringLiteral(" كارت توليد شماره 5 "), company});
    }
    // `count` rows of the user `serial` on the day 1403/03/01, numbered
    // from `first` in the order of their times.
    void many(int count, int serial, int first = 0) {
        // Adding 100000 keeps the time part at six digits, so that text order equals number order:
        // row 9 becomes 100009 and row 10 becomes 100010, where plain 9 would sort after 10. The
        // recursion begins with the row 1 before it tests the limit, so a count of 0 would still
        // insert one row. The values bind in the order count, first, serial, first.
        conn().exec(QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "SELECT '1403/03/01  ' || CAST(? + 100000 + i AS varchar(10)), ?, 'user', 'درج', "
                                   "' برگ شماره ' || CAST(? + i AS varchar(10)), 1 FROM n"),
                    {count, first, serial, first});
    }
    // The long day listed by a click on the calculation button.
    void list_long_day() {
        // Both boxes get the same day, which keeps the rows of SetUp, all in the second month, out
        // of the long list.
        dates(QStringLiteral("1403/03/01"), QStringLiteral("1403/03/01"));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
    }
    // Reads the cells as displayed, for the rows the grid holds at this moment. During a listing
    // that is just the part that has arrived, so wait for the end before comparing a whole column.
    QStringList column(const QString& field) const {
        QStringList v;
        const int c = form->grid()->column_of(field);
        for (int r = 0; r < form->grid()->data_row_count(); ++r)
            v << form->grid()->cell(r, c);
        return v;
    }
    // Sets the boxes without calculating; the grid keeps its rows until the next calculation.
    void dates(const QString& from, const QString& to) {
        form->date("mdate1")->set_date_text(from);
        form->date("mdate2")->set_date_text(to);
    }

    // A plain pointer to a window that can be destroyed by closing it. The test that closes the
    // window sets it to null.
    ui::report_form* form = nullptr;
};

// Two users are expected from four carbar rows: user 1 is merged into one entry and the user of
// company 2 is left out. The second name is stored with a trailing blank and must be listed
// without it.
TEST_F(users_log_test, opens_on_the_login_date_with_the_companys_users_and_an_empty_grid) {
    EXPECT_EQ(form->windowTitle(), users_log_caption);
    EXPECT_EQ(form->date("mdate1")->date_text(), day);
    EXPECT_EQ(form->date("mdate2")->date_text(), day);
    QComboBox* users = form->list("list_carbar");
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(1), QStringLiteral("حسابدار"));
    EXPECT_TRUE(users->currentText().isEmpty());
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    QStringList captions;
    for (int c = 0; c < form->grid()->columnCount(); ++c)
        captions << form->grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("توضيح"), QStringLiteral("نوع عمل"), QStringLiteral("serial"),
                                     QStringLiteral("نام كاربر"), QStringLiteral("تاريخ / ساعت")}));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/tolid_carbar_control.grd")));
}

// The dates stay as the form opened them, both on the 10th. As text, "1403/02/10  23:59:59 " is
// greater than "1403/02/10", so comparing the whole stored value with the to-date would lose both
// rows. The action and the description come trimmed, while the time keeps its trailing blank.
TEST_F(users_log_test, the_days_rows_of_the_company_oldest_first_whole_days_trimmed) {
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("datetime")),
              (QStringList{QStringLiteral("1403/02/10  14:00:00 "), QStringLiteral("1403/02/10  23:59:59 ")}));
    EXPECT_EQ(column(QStringLiteral("amal")), (QStringList{QStringLiteral("درج"), QStringLiteral("قطعي نمودن")}));
    EXPECT_EQ(column(QStringLiteral("attach")).first(), QStringLiteral("كارت توليد شماره 5"));
}

// Sends the grid's rows through XML and back, then compares them with a direct query of the table.
// The query has six columns and the grid shows five, so equal column counts prove that company
// travels along.
TEST_F(users_log_test, the_rows_behind_the_grid_are_the_log_s_rows_whole_for_its_xml_export) {
    ASSERT_TRUE(form->calculate());
    const db::xml_rowset back =
        db::read_xml_rowset(db::write_xml_rowset(main_window::print::grid_rowset(*form->grid())));
    const db::row_set rows = conn().query(QStringLiteral(
        "SELECT datetime, serial, name, amal, attach, company FROM tolid_carbar_control "
        "WHERE company = 1 AND substr(datetime, 1, 10) = '1403/02/10' ORDER BY datetime"));
    ASSERT_EQ(rows.record_count(), 2);
    ASSERT_EQ(back.rows.size(), 2u);
    // Every field, the company the grid does not show too, as stored (untrimmed).
    ASSERT_EQ(static_cast<int>(back.columns.size()), rows.column_count());
    // Values are compared as text, so a number that comes back from XML as a string still matches.
    for (int r = 0; r < 2; ++r)
        for (const QString& field : rows.column_names())
            EXPECT_EQ(back.value(r, field).toString(),
                      rows.rows()[static_cast<std::size_t>(r)].value(rows.column_index(field)).toString())
                << r << " " << field.toStdString();
    EXPECT_EQ(back.value(0, "attach").toString(), QStringLiteral(" كارت توليد شماره 5 "));
}

// Of the four rows of company 1 in the three days, three belong to user 1 and one to user 2, hence
// 4, 3 and 1. With an empty from-date and the 10th as the end, the row of the 11th drops out and 3
// remain.
TEST_F(users_log_test, the_range_and_the_user_bound_the_rows) {
    struct {
        QString from, to, user;
        int rows;
    } cases[] = {
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), {}, 4},
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), QStringLiteral("مدير"), 3},
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), QStringLiteral("حسابدار"), 1},
        {calendar::empty_date, QStringLiteral("1403/02/10"), {}, 3},  // an empty from-date: from the earliest
        {QStringLiteral("1403/02/09"), calendar::empty_date, {}, 0},  // an empty to-date: nothing
    };
    // Each pass sets both dates and the user again, so no filter carries over from the case
    // before.
    for (const auto& c : cases) {
        dates(c.from, c.to);
        form->list("list_carbar")->setEditText(c.user);
        ASSERT_TRUE(form->calculate());
        EXPECT_EQ(form->grid()->data_row_count(), c.rows) << c.from.toStdString() << c.user.toStdString();
    }
}

TEST_F(users_log_test, a_name_not_in_the_list_is_refused) {
    form->list("list_carbar")->setEditText(QStringLiteral("ناشناس"));
    EXPECT_FALSE(form->calculate());
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed()});
}

TEST_F(users_log_test, the_delete_button_changes_nothing) {
    ASSERT_TRUE(form->calculate());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("mm_delete")), Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 2);
    // The count runs over the whole table, so a deletion in another company or on another day
    // would show here too.
    EXPECT_EQ(conn().query(QStringLiteral("SELECT COUNT(*) FROM tolid_carbar_control")).field(0).toInt(), 5);
}

TEST_F(users_log_test, the_print_button_previews_the_rows_shown_and_nothing_without_rows) {
    namespace print = main_window::print;
    // Nothing has been calculated yet, so the grid is empty and no layout is offered.
    EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
    dates(QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"));
    form->list("list_carbar")->setEditText(QStringLiteral("مدير"));
    ASSERT_TRUE(form->calculate());
    const QStringList layouts = print::choose_layouts(form->objectName(), print::state_of(*form));
    ASSERT_EQ(layouts, QStringList{QStringLiteral("tolid_CARBAR_CONTROL_REP")});
    ASSERT_TRUE(print::show_layout(layouts.first(), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
            preview = p;
    ASSERT_NE(preview, nullptr);
    // The window is called by the report's caption, not by its layout's
    // name: the caption its pages carry when they are sent into the cartable.
    EXPECT_EQ(preview->objectName(), QStringLiteral("tolid_CARBAR_CONTROL_REP"));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("كنترل كاربران توليد"));
    // The file on disk has a lower-case name although the layout is chosen as
    // tolid_CARBAR_CONTROL_REP; the difference matters on a file system that is case-sensitive.
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_carbar_control_rep.rpx")));
    QStringList printed, header;
    int numbers = 0;
    for (const auto& item : preview->document().pages.at(0).items) {
        if (item.control_name == QStringLiteral("DATETIME"))
            printed << item.text;
        if (item.control_name == QStringLiteral("radif"))
            ++numbers;
        if (item.control_name == QStringLiteral("mcarbar") || item.control_name == QStringLiteral("MDATE1"))
            header << item.text;
    }
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1403/02/09  23:59:59 "), QStringLiteral("1403/02/10  23:59:59 "),
                                    QStringLiteral("1403/02/11  00:00:01 ")}));
    EXPECT_EQ(numbers, 3);
    // The texts are gathered in the order of the page's items, so this also fixes that the
    // from-date comes before the user's name.
    EXPECT_EQ(header, (QStringList{QStringLiteral("1403/02/09"), QStringLiteral("مدير")}));
}

// A long list shows its first rows at once and takes the rest in the
// background: the grid answers a key meanwhile, the pointer shows the work,
// and the list comes whole, in order, with nothing of another user or day.
TEST_F(users_log_test, a_long_list_answers_keys_while_its_rest_comes_and_comes_whole) {
    many(20000, 1);
    list_long_day();
    ASSERT_TRUE(form->listing());
    // The number of rows in the first part is not fixed; it is kept to check the seam between that
    // part and the rest further down.
    const int first = form->grid()->data_row_count();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 20000);
    EXPECT_EQ(form->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(form->grid()->currentRow(), 0);
    form->grid()->setFocus();
    QTest::keyClick(form->grid(), Qt::Key_Down);
    QTest::keyClick(form->grid(), Qt::Key_Down);
    // Two key presses move from row 0 to row 2 while the list is still coming, which shows that
    // loading does not hold up the event loop.
    EXPECT_EQ(form->grid()->currentRow(), 2);
    EXPECT_TRUE(form->listing());
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Checks that the form has no cursor of its own any more, not merely that its shape has
    // changed.
    EXPECT_FALSE(form->testAttribute(Qt::WA_SetCursor));
    // Rows added later must leave the user's place in the grid alone.
    EXPECT_EQ(form->grid()->currentRow(), 2);
    const QStringList attach = column(QStringLiteral("attach"));
    ASSERT_EQ(attach.size(), 20000);
    // The rows on both sides of the seam are checked, since a lost or repeated row would show
    // there. Numbering starts at 1, so row r carries r + 1: row 0 has 1 and row 19999 has 20000.
    for (int r : {0, first - 1, first, 19999})
        EXPECT_EQ(attach[r], QStringLiteral("برگ شماره %1").arg(r + 1)) << r;
    EXPECT_EQ(form->result_rows().row_count(), 20000);
}

// Closing the window while its list comes gives the rest up: no error, no
// notice, the window gone.
TEST_F(users_log_test, closing_the_window_while_its_list_comes_ends_the_listing_quietly) {
    many(20000, 1);
    list_long_day();
    ASSERT_TRUE(form->listing());
    // A QPointer turns null when its object is destroyed, so the test can ask about the form
    // without touching freed memory.
    QPointer<ui::report_form> closed(form);
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget() == form)
            sub = s;
    ASSERT_NE(sub, nullptr);
    sub->close();
    settle();
    EXPECT_TRUE(closed.isNull());
    form = nullptr;
    // Runs the event loop a little longer, so that work left over from the listing would have time
    // to report an error.
    QTest::qWait(50);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
}

// The print command while the list comes prints the whole list.
TEST_F(users_log_test, the_print_while_the_list_comes_previews_every_row) {
    namespace print = main_window::print;
    many(8000, 1);
    list_long_day();
    ASSERT_TRUE(form->listing());
    const QStringList layouts = print::choose_layouts(form->objectName(), print::state_of(*form));
    ASSERT_EQ(layouts, QStringList{QStringLiteral("tolid_CARBAR_CONTROL_REP")});
    ASSERT_TRUE(print::show_layout(layouts.first(), *form));
    // Printing has to finish the list first; by the time the preview exists, nothing is left to
    // load.
    EXPECT_FALSE(form->listing());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    // Rows are numbered through the report, so the last number on the last page gives the count of
    // printed rows.
    const QStringList numbers = printed(preview->document().pages.back(), QStringLiteral("radif"));
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.last(), QStringLiteral("8000"));
    EXPECT_EQ(form->grid()->data_row_count(), 8000);
}

// A second listing while the first one's rest still comes shows the
// second's rows alone.
TEST_F(users_log_test, a_second_listing_while_the_first_comes_shows_only_its_own_rows) {
    many(15000, 1);
    // Numbers 15001 to 21000 for user 2 follow those of user 1, so each row tells by its serial
    // and its number which user it belongs to.
    many(6000, 2, 15000);
    list_long_day();
    ASSERT_TRUE(form->listing());
    form->list("list_carbar")->setEditText(QStringLiteral("حسابدار"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QStringList serials = column(QStringLiteral("serial"));
    ASSERT_EQ(serials.size(), 6000);
    // A late part of the first listing would bring in rows with serial 1 or push the count past
    // 6000.
    EXPECT_EQ(serials.count(QStringLiteral("2")), 6000);
    const QStringList attach = column(QStringLiteral("attach"));
    EXPECT_EQ(attach.first(), QStringLiteral("برگ شماره 15001"));
    EXPECT_EQ(attach.last(), QStringLiteral("برگ شماره 21000"));
    EXPECT_EQ(form->result_rows().row_count(), 6000);
}

// The frame's default dates from the final production cards.
TEST_F(production_reports_test, default_dates_follow_the_cards_and_the_setting) {
    // Without any card both dates are empty.
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{calendar::empty_date, calendar::empty_date}));
    auto card = [this](int serial, const QString& date, int final, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, company, date, final, batel) VALUES (?, ?, ?, ?, 0)"),
                    {serial, company, date, final});
    };
    // Cards 1 and 2 alone count: card 3 has the latest date but is not final, and card 4 belongs
    // to company 2.
    card(1, QStringLiteral("1403/01/05"), 1);
    card(2, QStringLiteral("1403/06/20"), 1);
    card(3, QStringLiteral("1403/07/01"), 0);
    card(4, QStringLiteral("1402/12/01"), 1, 2);
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{QStringLiteral("1403/06/20"), QStringLiteral("1403/06/20")}));
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, date_report) VALUES (1, 1)"));
    // With date_report set to 1 the range runs from the earliest final card to the latest; before
    // that row existed, both ends were the latest date.
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{QStringLiteral("1403/01/05"), QStringLiteral("1403/06/20")}));
    EXPECT_EQ(tolid_max_min_date(conn(), 1).max_serial, 2);
}

}  // namespace
