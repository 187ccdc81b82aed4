/*
 * Fills a database with a few production cards, opens the deviation report through its form name
 * and checks what comes back on screen, in the print preview and in a PDF. Each test follows the
 * same path: set the filter boxes, click m_calc, then read the grid columns and total labels.
 * Printing works on the form's current state, so it has to come after a calculation. The errors
 * list collected by the fixture is expected to stay empty along the way. Expected figures are
 * worked out by hand from the cards in SetUp, so changing a card there changes the numbers in
 * several tests.
 */
#include "production_reports/fixture.h"

#include "main_window/lookup_lists.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production/costing/production_tables.h"
#include "production_reports/hub/deviation_report.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/report_listing.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

// Two products in one store; cards with a higher, a missing and a lower
// actual cost, one with two material lines, one without any, one not final
// and one of another company.
class deviation_report_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_production_tables();
        // Both companies get the same part numbers and the same store, so card 6 can be told from
        // the others only by its company. The blanks around the P1 name are deliberate: the grid
        // is expected to show it trimmed.
        for (int co : {1, 2}) {
            conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name) VALUES (?, 'P1', ' كابل ')"), {co});
            conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name) VALUES (?, 'P2', 'سيم')"), {co});
            conn().exec(QStringLiteral("INSERT INTO stock_stock (company, serial, name) VALUES (?, '001', 'انبار محصول')"),
                        {co});
        }
        //   serial date         part  made standard  actual  final lines company
        card(1, "1403/01/05", "P1", 10, "120", "100", 1, 2);
        // The actual cost of zero leaves nothing to divide by. The card must still be listed with
        // its full deviation of 50, but with an empty percent.
        card(2, "1403/01/10", "P2", 5, "50", "0", 1, 1);
        card(3, "1403/01/20", "P1", 13, "80.5", "100.75", 1, 1);
        // No material line keeps this card out of the list, yet as the latest final card of
        // company 1 it decides the date the form opens with.
        card(4, "1403/01/21", "P1", 7, "10", "10", 1, 0);
        // Dated one day after card 4, like card 6, so an opening date that counted cards not final
        // or of another company would read 1403/01/22 instead of 1403/01/21.
        card(5, "1403/01/22", "P1", 7, "10", "10", 0, 1);
        card(6, "1403/01/22", "P1", 7, "10", "10", 1, 1, 2);
    }
    // Inserts one card and its material lines. The serial is also stored as tolid, which is why
    // the tests can recognise a card by the tolid column of the grid. The store is fixed at '001'
    // and batel at 0.
    void card(int serial, const char* date, const char* part, int quantity, const char* standard, const char* tamam,
              int final, int lines, int company = 1) {
        // The prices go from text to decimal and never through a double, so sums such as 80.5 −
        // 100.75 can be compared exactly.
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, "
                                   "batel, stock, standard, tamam) VALUES (?, ?, ?, ?, ?, ?, ?, 0, '001', ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity, final,
                     db::decimal::from_text(QString::fromLatin1(standard)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(tamam)).to_variant()});
        // One row per material line, with parts M0, M1 and so on. Zero lines insert nothing, and
        // two lines give the card two matching rows, which a plain join would list twice.
        for (int i = 0; i < lines; ++i)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part) VALUES (?, ?, ?)"),
                        {serial, company, QStringLiteral("M%1").arg(i)});
    }
    // Shows the form by name and then fetches the loaded instance as a report form. The result is
    // a pointer that may be null, hence the ASSERT_NE before it is used in several tests.
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_standard"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_standard"));
    }
};

TEST_F(deviation_report_test, the_deviation_percent_and_totals_match_the_hand_computation) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // The dates of the final cards (card 4 is the last, though never listed).
    EXPECT_EQ(form->date(QStringLiteral("MDATE2"))->date_text(), QStringLiteral("1403/01/21"));
    // The lower date is moved back before card 1 of 1403/01/05. The upper one stays at its opening
    // value, which already takes in card 3 of 1403/01/20.
    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Card 1 once for its two lines; 4 without lines, 5 not final, 6 elsewhere.
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"كابل", "سيم", "كابل"}));
    // 120 − 100; 50 − 0; 80.5 − 100.75.  120 %; none without a cost (empty); 79.9 → 80.
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), (QStringList{"20", "50", "-20.25"}));
    EXPECT_EQ(column(*form, QStringLiteral("darcad")), (QStringList{"120", "", "80"}));
    // 10 + 5 + 13 = 28, shown with the one decimal place of the quantity format.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("28.0"));
    // 49.75 shown whole.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_mandeh"))->text(), QStringLiteral("50"));

    // A quantity bound of 12.6 selects cards of at least 13 units.
    form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("12.6"));
    // Of the quantities 10, 5 and 13 only the last reaches 12.6. The date filter from the first
    // calculation is still in force.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), QStringList{"3"});
    // No card: both totals read 0 and there is nothing to print.
    form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("100"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_mandeh"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)).isEmpty());
}

// A long list's totals stand once the whole list has come, exact to the
// last row, and its print sees every row.
TEST_F(deviation_report_test, a_long_lists_totals_and_print_take_every_row) {
    // Large enough that the list is expected to be still arriving when the click on m_calc
    // returns, which the check of listing() below relies on.
    constexpr int cards = 3000;
    int quantities = 0;
    {
        // All the inserts share one transaction, committed before the form is opened, so the
        // report finds the finished set of rows.
        db::transaction t(conn());
        // Prepared once and run for each card with new values. Inside this block the name card
        // hides the fixture's method of the same name.
        db::statement card(conn(), QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, "
                                                  "quantity, final, batel, stock, standard, tamam) "
                                                  "VALUES (?, ?, 1, '1403/05/01', 'P1', ?, 1, 0, '001', ?, ?)"));
        db::statement line(conn(), QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part) "
                                                  "VALUES (?, 1, 'M0')"));
        for (int i = 1; i <= cards; ++i) {
            // Quantities run through 1 to 9. The 3000 cards make 333 full rounds of 45, which is
            // 14985, and the last three add 2 + 3 + 4, giving the 14994 expected below.
            const int quantity = i % 9 + 1;
            quantities += quantity;
            // Each card 0.01 below its standard: the deviation adds up to 30.
            card.exec({100 + i, 100 + i, quantity, db::decimal::from_text(QStringLiteral("7.31")).to_variant(),
                       db::decimal::from_text(QStringLiteral("7.3")).to_variant()});
            // A single material line is enough for the card to be listed. Serials start at 101,
            // clear of the cards numbered 1 to 6 in SetUp.
            line.exec({100 + i});
        }
        t.commit();
    }
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Both bounds are set to the one day of the bulk cards, which leaves out the SetUp cards of
    // the first month and makes the row count exactly 3000.
    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/05/01"));
    form->date(QStringLiteral("MDATE2"))->set_date_text(QStringLiteral("1403/05/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_TRUE(form->listing());
    // While rows are still coming the total stays blank, so a partial sum is never taken for the
    // final one.
    EXPECT_TRUE(form->total_label(QStringLiteral("sum_quantity"))->text().isEmpty());
    // Everything after this depends on the complete list. If it does not arrive the test stops
    // here, since the counts and totals below would mean nothing.
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->grid()->data_row_count(), cards);
    EXPECT_EQ(quantities, 14994);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("14,994.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_mandeh"))->text(), QStringLiteral("30"));
    // The last row's cells in their display formats, its values for the print.
    EXPECT_EQ(form->grid()->cell(cards - 1, form->grid()->column_of(QStringLiteral("standard"))),
              QStringLiteral("7.31"));
    EXPECT_EQ(form->grid()->cell(cards - 1, form->grid()->column_of(QStringLiteral("mandeh"))),
              QStringLiteral("0.01"));

    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_standard_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    // The report totals are looked for on the last page, where the last row number must equal the
    // number of cards. The printed quantity has no decimal place, 14,994, while the label on
    // screen shows 14,994.0.
    const report::rendered_page& last = preview->document().pages.back();
    EXPECT_EQ(printed(last, QStringLiteral("radif")).last(), QString::number(cards));
    EXPECT_EQ(printed(last, QStringLiteral("sum_quantity_report")), QStringList{QStringLiteral("14,994")});
    EXPECT_EQ(printed(last, QStringLiteral("sum_mandeh_report")), QStringList{QStringLiteral("30")});
}

TEST_F(deviation_report_test, the_grid_shows_its_columns_display_formats) {
    // The figures are chosen to need digit grouping and three decimals at once: 10000 − 19175.909
    // = −9175.909. The date in the second month keeps this card apart from those in SetUp.
    card(7, "1403/02/01", "P2", 1250, "10000", "19175.909", 1, 1);
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/02/01"));
    form->date(QStringLiteral("MDATE2"))->set_date_text(QStringLiteral("1403/02/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), QStringList{"-9,175.909"});
    EXPECT_EQ(column(*form, QStringLiteral("standard")), QStringList{"10,000"});
    EXPECT_EQ(column(*form, QStringLiteral("tamam")), QStringList{"19,175.909"});
    EXPECT_EQ(column(*form, QStringLiteral("quantity")), QStringList{"1,250.0"});
}

TEST_F(deviation_report_test, a_row_opens_its_card_and_an_empty_grid_opens_nothing) {
    int opened = 0;
    // Takes the place of the real card form and counts the openings in opened, so the test sees
    // whether the button led anywhere without needing that form.
    stand_in_card_form(opened);
    ui::report_form* form = open();
    auto* m_sanad = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(m_sanad, nullptr);
    EXPECT_EQ(m_sanad->toolTip(), QStringLiteral("برگه توليد"));
    // Nothing has been calculated yet, so there is no row to open and the counter must stay at 0.
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 0);

    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Rows count from 0, so row 2 is the third listed card. Its number 3 must then be found in
    // to_show().
    form->grid()->setCurrentCell(2, 0);
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().tolid_to_show), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Clearing empties the filters and the grid.
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("2"));
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_TRUE(form->box(QStringLiteral("mtolid1"))->text().isEmpty());
    EXPECT_EQ(form->grid()->data_row_count(), 0);
}

// The card number boxes take five figures until first entered and six from
// then on; the unit-cost boxes show plain figures while typed (at most nine)
// and the grouped whole number once left, and a grouped bound still selects.
TEST_F(deviation_report_test, the_number_boxes_keep_their_lengths_and_the_unit_cost_is_grouped_once_left) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Qt gives keyboard focus only within an active window. Without showing, activating and
    // waiting, the setFocus calls below would not bring the focus changes that regroup the cost
    // box.
    QWidget* window = form->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* serial = form->box(QStringLiteral("mtolid1"));
    QLineEdit* cost = form->box(QStringLiteral("mtamam1"));
    ASSERT_NE(serial, nullptr);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(form->box(QStringLiteral("mpert1"))->maxLength(), 5);
    serial->setFocus();
    // Seven figures are typed and the seventh is dropped, because the limit has already grown to
    // six.
    QTest::keyClicks(serial, QStringLiteral("1234567"));
    EXPECT_EQ(serial->text(), QStringLiteral("123456"));

    cost->setFocus();
    EXPECT_EQ(serial->text(), QStringLiteral("123456"));  // left, still six figures
    QTest::keyClicks(cost, QStringLiteral("12345678901"));
    EXPECT_EQ(cost->text(), QStringLiteral("123456789"));
    // Moving the focus away is what triggers the grouping. The grouped text has eleven characters,
    // more than the nine that can be typed, so the length limit must not cut it.
    serial->setFocus();
    EXPECT_EQ(cost->text(), QStringLiteral("123,456,789"));
    cost->setFocus();
    EXPECT_EQ(cost->text(), QStringLiteral("123456789"));
    // The half is rounded up, 100.5 to 101. Rounding to the even neighbour would give 100.
    cost->setText(QStringLiteral("100.5"));
    serial->setFocus();
    EXPECT_EQ(cost->text(), QStringLiteral("101"));

    // 1,000 as a lower bound of the actual unit cost: no card costs as much.
    serial->clear();
    cost->setFocus();
    cost->setText(QStringLiteral("1000"));
    serial->setFocus();
    EXPECT_EQ(cost->text(), QStringLiteral("1,000"));
    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    cost->setFocus();
    // The bound is inclusive: card 1 costs exactly 100 and card 3 costs 100.75, while card 2 with
    // its cost of 0 stays out.
    cost->setText(QStringLiteral("100"));
    serial->setFocus();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"1", "3"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(deviation_report_test, the_layout_prints_the_rows_with_page_and_report_totals_to_pdf) {
    namespace print = main_window::print;
    ui::report_form* form = open();
    form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // With rows in the grid the form offers exactly one layout, in contrast to the empty choice
    // after a calculation without cards.
    ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)),
              QStringList{QStringLiteral("tolid_standard_rep")});
    ASSERT_TRUE(print::show_layout(QStringLiteral("tolid_standard_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/01/21")});
    // Sums of the printed per-unit prices.
    const std::pair<const char*, const char*> totals[] = {
        {"quantity", "28"}, {"tamam", "200.75"}, {"standard", "250.5"}, {"mandeh", "49.75"}};
    // Three rows fit on one page, so the page total and the report total must agree. The print
    // keeps the decimals of 49.75, which the label on screen rounds to 50. The same figure follows
    // from the other two sums, 250.5 − 200.75.
    for (const auto& [field, total] : totals) {
        SCOPED_TRACE(field);
        const QString f = QString::fromLatin1(field);
        EXPECT_EQ(printed(page, QStringLiteral("sum_") + f + QStringLiteral("_page")), QStringList{total});
        EXPECT_EQ(printed(page, QStringLiteral("sum_") + f + QStringLiteral("_report")), QStringList{total});
    }
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_standard_rep.rpx")));

    const QString pdf = folder() + QStringLiteral("/tolid_standard_rep.pdf");
    ASSERT_TRUE(report::write_pdf(preview->document(), pdf));
    QProcess text;
    // The last argument makes pdftotext write to standard output, and -layout keeps the figures of
    // a row together.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A program that cannot be started also makes waitForFinished return false, so a machine
    // without the tool skips only the text check. The preview, the totals and the writing of the
    // PDF have been tested by then.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not at hand";
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* figure : {"200.75", "250.5", "49.75", "1403/01/21"})
        EXPECT_GE(out.count(QString::fromLatin1(figure)), 1) << figure << "\n" << out.toStdString();
    // Page and report total rows both carry the sums.
    EXPECT_GE(out.count(QStringLiteral("200.75")), 2) << out.toStdString();
}

}  // namespace
