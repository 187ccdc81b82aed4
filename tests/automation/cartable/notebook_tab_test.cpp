/*
 * Drives the notebook page and its month calendar with simulated clicks and typing, then checks
 * both the widgets and the database rows behind them. Choosing a day in the calendar's grid
 * decides which note the page shows and which date a save writes to. The tests therefore locate a
 * day by its text in the grid, click that cell, and compare the note, the alarm box and the
 * tables. Notes belong to one user and date, and a save without a chosen day must leave the tables
 * untouched.
 */
#include "automation/calendar/month_calendar.h"
#include "automation/cartable/personal/notebook_tab.h"
#include "personal_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using cartable::personal::notebook_tab;

// The helpers rely on the grid's layout: seven weekday rows, week columns 0 to 5, and the weekday
// names in column 6.
class notebook_page : public cartable_test::personal_window {
protected:
    notebook_tab* open_notebook() {
        // A cartable that did not open comes back as null, so each test asserts the pointer before
        // using it.
        cartable::payam* w = open_cartable(6);
        return w ? w->notebook : nullptr;
    }
    static void click_cell(ui::item_grid* g, int row, int column) {
        // The click goes to the viewport because an item view takes its mouse events there, and
        // visualRect gives viewport coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->view_index(row, column)).center());
    }
    // The grid row and column of day `day`; {-1, -1} when it is not shown.
    static std::pair<int, int> cell_of(ui::item_grid* g, int day) {
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 6; ++c)
                if (g->cell(r, c) == QString::number(day))
                    return {r, c};
        return {-1, -1};
    }
    static int largest_day(ui::item_grid* g) {
        int largest = 0;
        // Blank cells convert to 0, so they never raise the maximum.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 6; ++c)
                largest = std::max(largest, g->cell(r, c).toInt());
        return largest;
    }
};

TEST_F(notebook_page, the_month_calendar_puts_day_one_by_the_years_first_weekday) {
    // The expected weekday follows from the 31 days of month 1, which move the weekday on by 31
    // mod 7 = 3. Counting Saturday as 1, a year starting on 4 has day one of month 2 on 7, Friday;
    // a year starting on 1 has it on 4, Tuesday.
    struct {
        int first_day_year;
        QString weekday_of_day_one_in_month_two;
    } cases[] = {{4, QStringLiteral("جمعه")}, {1, QStringLiteral("سه شنبه")}};
    // The row must exist first, since the loop only updates it.
    db().exec(QStringLiteral("INSERT INTO main_setup (company, first_day_year) VALUES (1, 1)"));
    for (const auto& c : cases) {
        db().exec(QStringLiteral("UPDATE main_setup SET first_day_year = ?"), {c.first_day_year});
        notebook_tab* t = open_notebook();
        ASSERT_NE(t, nullptr);
        automation::month_calendar* cal = t->calendar;
        ui::item_grid* g = cal->SSDBGrid1;
        EXPECT_EQ(cal->shown_month(), 5);
        // Right to left, as the item views' page buttons: the previous month
        // at the right, the next at the left.
        EXPECT_GT(cal->Command1->mapTo(cal, QPoint(0, 0)).x(), cal->Command2->mapTo(cal, QPoint(0, 0)).x());
        for (int i = 0; i < 3; ++i)
            click(cal->Command1);
        ASSERT_EQ(cal->shown_month(), 2) << c.first_day_year;
        EXPECT_EQ(cal->Label1->text(), QStringLiteral("ارديبهشت"));
        const auto [row, column] = cell_of(g, 1);
        // Guards the cell reads below against the -1 that cell_of returns for a missing day.
        ASSERT_GE(row, 0);
        EXPECT_EQ(column, 5) << "the first week stands beside the weekday names";
        EXPECT_EQ(g->cell(row, 6), c.weekday_of_day_one_in_month_two) << c.first_day_year;
        // Month 1 is the first: the previous-month button does nothing there.
        click(cal->Command1);
        click(cal->Command1);
        EXPECT_EQ(cal->shown_month(), 1);
        // Month 12 shows thirty days, and is the last.
        for (int i = 0; i < 12; ++i)
            click(cal->Command2);
        // From month 1 eleven clicks reach month 12, so the twelfth must have no effect.
        EXPECT_EQ(cal->shown_month(), 12);
        EXPECT_EQ(largest_day(g), 30);
        EXPECT_EQ(cal->Label1->text(), QStringLiteral("اسفند"));
        // Closed so that the next case opens its calendar anew, after its own first_day_year is
        // stored.
        ui::close_form(startup::loaded_form(QStringLiteral("payam")));
        unload_all_forms();
    }
}

TEST_F(notebook_page, a_days_note_is_replaced_by_its_save_and_logged) {
    // Same date and company as the note saved below, so only the user name keeps the two apart.
    db().exec(QStringLiteral("INSERT INTO dabir_auto_daily (date, company, alarm, attach, carbar) "
                             "VALUES ('1403/05/20', 1, 1, 'not yours', 'C')"));
    notebook_tab* t = open_notebook();
    ASSERT_NE(t, nullptr);
    // Today's cell is chosen as the page opens; C's note is not shown.
    EXPECT_EQ(t->calendar->current_day(), 20);
    EXPECT_EQ(t->calendar->Label1->text(), QStringLiteral("20 مرداد"));
    EXPECT_TRUE(t->mattach->toPlainText().isEmpty());
    EXPECT_FALSE(t->malarm->isChecked());
    t->mattach->setFocus();
    QTest::keyClicks(t->mattach, QStringLiteral("call the bank "));
    QTest::mouseClick(t->malarm, Qt::LeftButton);
    click(t->m_update1);
    t->mattach->setPlainText(QStringLiteral("call the bank again"));
    click(t->m_update1);
    EXPECT_EQ(short_notices(), (QStringList{QStringLiteral(" ذخيره شد "), QStringLiteral(" ذخيره شد ")}));
    EXPECT_EQ(db().query(QStringLiteral("SELECT attach, alarm FROM dabir_auto_daily WHERE carbar = 'B'")).rows(),
              (std::vector<QVariantList>{{QStringLiteral("call the bank again"), 1}}));
    // Two saves leave one note row but two log rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = 'بروزآوري' AND attach = '1403/05/20' "
                                   "AND name = 'B' AND company = 1")),
              2);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_auto_daily WHERE carbar = 'C'")), QStringLiteral("not yours"));
    // Another day shows its own (empty) note; back on day 20 the saved one.
    ui::item_grid* g = t->calendar->SSDBGrid1;
    const auto [r21, c21] = cell_of(g, 21);
    click_cell(g, r21, c21);
    EXPECT_TRUE(t->mattach->toPlainText().isEmpty());
    const auto [r20, c20] = cell_of(g, 20);
    click_cell(g, r20, c20);
    EXPECT_EQ(t->mattach->toPlainText(), QStringLiteral("call the bank again"));
    EXPECT_TRUE(t->malarm->isChecked());
}

TEST_F(notebook_page, a_save_without_a_real_day_is_refused) {
    notebook_tab* t = open_notebook();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->calendar->SSDBGrid1;
    // The weekday column holds no day.
    click_cell(g, 2, 6);
    EXPECT_EQ(t->calendar->Label1->text(), QStringLiteral("مرداد"));
    click(t->m_update1);
    // A month step leaves no cell chosen.
    click(t->calendar->Command2);
    click(t->m_update1);
    // The order matters: the first notice answers a chosen cell that holds no day, the second
    // answers no chosen cell at all.
    EXPECT_EQ(notices(), (QStringList{QStringLiteral(" لطفا يك تاريخ معتبر انتخاب نماييد .... ثبت امكان پذير نيست "),
                                      QStringLiteral(" لطفا تاريخ را انتخاب نماييد .... ثبت امكان پذير نيست ")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_daily")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = 'بروزآوري'")), 0);
}

}  // namespace
