/*
 * Drives two deviation reports through their forms: a month's programme against what was made, and
 * each programme line against the cards booked on it. A test inserts cards and programme lines,
 * opens the form by name, picks a month or fills the number boxes, presses m_calc, then reads the
 * grid columns, the three totals and the row colour. In both reports the deviation is programme
 * minus production, so a figure below zero means more was made than planned. The tests press
 * m_calc again after a change of data or filter before they read the grid.
 */
#include "production_reports/card_fixture.h"

#include "production_reports/comparisons/programme_deviation.h"

#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

class deviation_test : public card_reports_test {
protected:
    void SetUp() override {
        card_reports_test::SetUp();
        // The year is pinned because a report run without a month takes its range from it: with
        // 1403 a card of 1403/04/01 counts and one of 1404/01/01 does not.
        startup::login_state_mut().fiscal_year = QStringLiteral("1403");
        exec("INSERT INTO stock_part (company, number, name) VALUES (1, 'P3', 'لوله')");
    }
    // A final (or unfinished) card of a product, on a programme.
    void made(int serial, const char* date, const char* part, int quantity, int program = 0, int final = 1,
              int batel = 0, int company = 1) {
        // One number fills both serial and tolid, and the tests give each card its own. The
        // defaults make a final card that is not void, in company 1 and on programme 0, which
        // stands for no programme.
        exec("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, program, final, batel) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity, program, final,
              batel});
    }
    // The month is Persian text and is read as UTF-8, while part codes are plain Latin letters.
    // The quantity comes as text so that a line can hold a fraction such as 5.5.
    void month_line(int serial, const char* month, const char* part, const char* quantity, int company = 1) {
        exec("INSERT INTO tolid_program_month (serial, month, company, part, quantity) VALUES (?, ?, ?, ?, ?)",
             {serial, QString::fromUtf8(month), company, QString::fromLatin1(part), number(quantity)});
    }
    void programme_line(int serial, int radif, const char* part, const char* quantity, int company = 1) {
        exec("INSERT INTO tolid_program (serial, radif, company, part, quantity) VALUES (?, ?, ?, ?, ?)",
             {serial, radif, company, QString::fromLatin1(part), number(quantity)});
    }
    ui::report_form* open(const char* name) {
        startup::show_form(QString::fromLatin1(name));
        return startup::loaded_form_as<ui::report_form>(QString::fromLatin1(name));
    }
    static QString total(ui::report_form& form, const char* name) {
        return form.total_label(QString::fromLatin1(name))->text();
    }
    // The order is programme, production, deviation, and the expected lists depend on it: 30.0,
    // 42.0, -12.0 reads as 30 planned less 42 made.
    static QStringList totals(ui::report_form& form) {
        return {total(form, "sum_tolid_month"), total(form, "sum_tolid"), total(form, "sum_mandeh")};
    }
    // Only the first cell of the row is looked at, so this says nothing about the colour of the
    // other columns.
    static bool red(ui::report_form& form, int row) {
        return form.grid()->item(row, 0)->foreground().color() == QColor(255, 0, 0);
    }
    // Picks a month in the month list as a user does.
    static void pick_month(ui::report_form& form, int month) {
        auto* mah = form.findChild<QComboBox*>(QStringLiteral("mah"));
        mah->setCurrentIndex(month - 1);
        // In Qt setCurrentIndex does not emit activated, which is kept for a choice made by the
        // user, so the signal is sent by hand. Without it a slot tied to activated would not run.
        Q_EMIT mah->activated(month - 1);
    }
};

TEST_F(deviation_test, the_months_programme_against_its_production_then_what_was_made_unplanned) {
    made(1, "1402/12/20", "P1", 1);  // the earliest card: its year starts the range
    made(2, "1403/02/05", "P1", 30);
    made(3, "1403/02/31", "P2", 4, 0, 1, 1);  // void, still counted
    made(4, "1403/02/10", "P2", 100, 0, 0);   // not final
    made(5, "1403/02/11", "P3", 7);           // made without a programme line
    made(6, "1403/03/01", "P2", 50);          // another month
    // Programme lines carry the month as a name and not as a number. Picking the second entry of
    // the list has to find the lines stored under this name.
    month_line(1, "ارديبهشت", "P1", "20");
    month_line(2, "ارديبهشت", "P2", "5.5");   // two programmes of the month add up
    month_line(3, "ارديبهشت", "P2", "4.5");
    month_line(4, "خرداد", "M0", "9");
    // The same month and product in company 2: if it leaked in, P1's programme would read 1020.0
    // and not 20.0.
    month_line(5, "ارديبهشت", "P1", "1000", 2);

    ui::report_form* form = open("tolid_anheraf_month");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش انحراف از برنامه ماهيانه & توليد "));
    auto* mah = form->findChild<QComboBox*>(QStringLiteral("mah"));
    ASSERT_NE(mah, nullptr);
    EXPECT_EQ(mah->currentText(), QString());
    // Twelve entries and no blank one, so month n sits at index n - 1, as pick_month assumes. The
    // empty current text above is therefore the state before a choice, not an entry of its own.
    EXPECT_EQ(mah->count(), 12);
    EXPECT_FALSE(mah->isEditable());

    pick_month(*form, 2);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(column(*form, QStringLiteral("part")), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(column(*form, QStringLiteral("tolid_month")), (QStringList{"20.0", "10.0", "0.0"}));
    // From 1402/02/01 to 1403/02/31, by the years of the first and the last
    // card: card 1 of 1402/12 counts.
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"31.0", "4.0", "7.0"}));
    // P1 is 20 - 31, P2 is 10 - 4 and P3, with no programme line, is 0 - 7. The red checks below
    // follow the sign: rows 0 and 2 are under zero, row 1 is not.
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), (QStringList{"-11.0", "6.0", "-7.0"}));
    EXPECT_EQ(totals(*form), (QStringList{"30.0", "42.0", "-12.0"}));
    EXPECT_TRUE(red(*form, 0));
    EXPECT_FALSE(red(*form, 1));
    EXPECT_TRUE(red(*form, 2));

    // A month with a plan and no production: the plan is the deviation. The
    // range runs from the month in the earliest card's year to the month in
    // the latest card's year.
    pick_month(*form, 3);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("part")), (QStringList{"M0", "P1", "P2", "P3"}));
    // The range is now 1402/03/01 to 1403/03/31, so the cards of month 2 count as well: P2 has 4 +
    // 50 = 54 made against no plan in this month, and P1 still has 31.
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), (QStringList{"9.0", "-31.0", "-54.0", "-7.0"}));
    EXPECT_EQ(column(*form, QStringLiteral("tolid")).value(0), QStringLiteral("0.0"));
    EXPECT_FALSE(red(*form, 0));

    // A month without a programme line lists nothing, whatever was made.
    made(7, "1403/05/05", "P1", 3);
    pick_month(*form, 5);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // P3 was listed for month 2 without a line of its own, but there the month had other lines.
    // Here the month has none, so production alone brings up no row, and an empty grid offers no
    // print layout.
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(totals(*form), (QStringList{"0.0", "0.0", "0.0"}));
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(deviation_test, without_a_month_the_fiscal_year_against_lines_of_no_month) {
    made(1, "1403/04/01", "P1", 5);
    made(2, "1404/01/01", "P1", 70);  // outside the fiscal year's range
    // An empty month name is what the run without a chosen month matches, so this line supplies
    // the 8 that 5 made is taken from.
    month_line(1, "", "P1", "8");
    ui::report_form* form = open("tolid_anheraf_month");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), QStringList{"5.0"});
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), QStringList{"3.0"});
    // The fiscal year now gives a chosen month its year.
    month_line(2, "فروردين", "P1", "1");
    made(3, "1403/01/15", "P1", 2);
    // The order matters: m_calc has already run without a month, whereas the test above picks a
    // month first and gets the cards' years. Those years would give 1403/01/01 to 1404/01/31 here
    // and a sum of 5 + 70 + 2 = 77, not 2.
    pick_month(*form, 1);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), QStringList{"2.0"});
}

TEST_F(deviation_test, each_programme_line_against_the_cards_booked_on_it_for_its_product) {
    programme_line(3, 1, "P1", "100");
    programme_line(3, 2, "P2", "10");
    programme_line(5, 1, "P1", "40");
    programme_line(8, 1, "P3", "1");
    programme_line(5, 1, "P1", "999", 2);  // another company
    made(1, "1403/01/01", "P1", 60, 3);
    made(2, "1399/01/01", "P1", 50, 3);   // any date
    made(3, "1403/01/01", "P2", 12, 3);
    made(4, "1403/01/01", "P1", 9, 3, 0);  // not final
    made(5, "1403/01/01", "P1", 45, 5, 1, 1);  // void, still counted
    made(6, "1403/01/01", "P3", 5, 0);     // on no programme

    ui::report_form* form = open("tolid_anheraf_program");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش انحراف از برنامه توليد & توليد "));
    // The two boxes bound the programme serial, both ends included. An empty box and a zero both
    // mean no bound, and a start above the end lists nothing. The sums follow the listed lines:
    // from 5 onwards they are 40 + 1 = 41 planned and 45 made, so -4.
    struct {
        const char* from;
        const char* to;
        QStringList serials;
        QStringList produced;
        QStringList sums;
    } cases[] = {
        {"", "", {"3", "3", "5", "8"}, {"110.0", "12.0", "45.0", "0.0"}, {"151.0", "167.0", "-16.0"}},
        {"0", "0", {"3", "3", "5", "8"}, {"110.0", "12.0", "45.0", "0.0"}, {"151.0", "167.0", "-16.0"}},
        {"5", "", {"5", "8"}, {"45.0", "0.0"}, {"41.0", "45.0", "-4.0"}},
        {"", "5", {"3", "3", "5"}, {"110.0", "12.0", "45.0"}, {"150.0", "167.0", "-17.0"}},
        {"8", "3", {}, {}, {"0.0", "0.0", "0.0"}},
        {"5,250", "", {"5", "8"}, {"45.0", "0.0"}, {"41.0", "45.0", "-4.0"}},  // counts up to the comma
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to);
        form->box(QStringLiteral("mquantity1"))->setText(QString::fromLatin1(c.from));
        form->box(QStringLiteral("mquantity2"))->setText(QString::fromLatin1(c.to));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(*form, QStringLiteral("serial")), c.serials);
        EXPECT_EQ(column(*form, QStringLiteral("tolid")), c.produced);
        EXPECT_EQ(totals(*form), c.sums);
    }
    form->box(QStringLiteral("mquantity1"))->clear();
    form->box(QStringLiteral("mquantity2"))->clear();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), (QStringList{"-10.0", "-2.0", "-5.0", "1.0"}));
    EXPECT_TRUE(red(*form, 0));
    EXPECT_FALSE(red(*form, 3));
    // The grid holds four rows at this point, so this report offers no print layout even when it
    // has something to show.
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(deviation_test, the_number_boxes_take_six_figures_the_copy_button_and_the_programme_button) {
    int opened = 0;
    stand_in_form(QStringLiteral("tolid_program"), opened);
    ui::report_form* form = open("tolid_anheraf_program");
    QLineEdit* from = form->box(QStringLiteral("mquantity1"));
    from->setFocus();
    // Typed key by key because setText would bypass the filter on input. The letter is dropped and
    // typing stops counting after the sixth digit, which leaves 123456.
    QTest::keyClicks(from, QStringLiteral("12a3456789"));
    EXPECT_EQ(from->text(), QStringLiteral("123456"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand4")), Qt::LeftButton);
    EXPECT_EQ(form->box(QStringLiteral("mquantity2"))->text(), QStringLiteral("123456"));

    auto* button = form->findChild<QPushButton*>(QStringLiteral("M_PROGRAM"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("برنامه توليد"));
    QTest::mouseClick(button, Qt::LeftButton);  // an empty grid
    EXPECT_EQ(opened, 0);

    programme_line(3, 1, "P1", "1");
    programme_line(7, 1, "P2", "1");
    from->clear();
    form->box(QStringLiteral("mquantity2"))->clear();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Row 1 is the line of programme 7, as the rows come in serial order. The button takes the
    // programme from the current row, so 7 and not 3 must reach program_to_show.
    form->grid()->setCurrentCell(1, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().program_to_show, 7);
}

}  // namespace
