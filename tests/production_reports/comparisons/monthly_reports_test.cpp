/*
 * Checks the windows that compare the months of a year: production by product, machine and centre,
 * and the consumption of raw materials. The fixtures write cards and store documents into the
 * database; a test then opens a window, presses the calculate button and reads the grid, the
 * labels under it and the printed pages. The production windows hold twelve months in one result
 * and show half of them at a time, while the consumption window shows both halves at once. The
 * year's figures are summed on their own and can exceed the twelve months together. The last test
 * opens these windows and two more through the hub.
 */
#include "production_reports/card_fixture.h"

#include "production_reports/comparisons/monthly_reports.h"
#include "platform/text/text_input.h"
#include "production_reports/hub/report_hub.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// Shared base of the production and consumption tests. It prepares two products that differ in
// class and mix, so that a filter can keep one and drop the other, and offers helpers that read
// the grid as the user sees it.
class monthly_test : public card_reports_test {
protected:
    void SetUp() override {
        card_reports_test::SetUp();
        add_part_tables();  // the classes T1, T2 and groups B1, B2
        // The tests type no year into the windows. The fiscal year of the login is set to the year
        // of the card dates, and the print shows it too.
        startup::login_state_mut().fiscal_year = QStringLiteral("1403");
        // Trailing blanks only, so the name sorts alike on both back ends.
        exec("UPDATE stock_part SET name = 'كابل  ' WHERE number = 'P1'");
        // The products differ in class, T1 against T2, but share group B1. A filter by class can
        // therefore tell them apart, and one by group could not.
        exec("UPDATE stock_part SET tabag = 'T1', band = 'B1' WHERE number = 'P1'");
        exec("UPDATE stock_part SET tabag = 'T2', band = 'B1' WHERE number = 'P2'");
        // Only P2 has this mix name, so filtering by it must leave P2 alone.
        exec("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, 'P2', 'منتخب')");
    }
    // A production card: its date, product, quantity, total cost, machine
    // and centre.
    void made(int serial, const char* date, const char* part, int quantity, const char* amount, int machine = 1,
              const char* centre = "C1", int final = 1, int batel = 0, int company = 1) {
        // The serial is also the card number. The defaults make a card that counts: final, not
        // void, of company 1, on machine 1 in centre C1.
        exec("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, amount, machine, center, "
             "final, batel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity, number(amount),
              machine, QString::fromLatin1(centre), final, batel});
    }
    // The year of P1 on machine 1 in C1 and P2 on machine 2 in C2, with the
    // cards that never count.
    void year_of_cards() {
        // Cards 1 and 2 make up the first month of P1: quantity 10 + 5 = 15, amount 1,000 + 800 =
        // 1,800, so a unit cost of 120.
        made(1, "1403/01/05", "P1", 10, "1000");
        made(2, "1403/01/31", "P1", 5, "800");       // day 31 of a first-half month
        made(3, "1403/07/01", "P1", 4, "100");
        made(4, "1403/07/31", "P1", 3, "300");       // no day 31 in the second half: the year only
        // Quantity 2 for an amount of 7 gives a unit cost of 3.5, which shows that the months keep
        // a fraction.
        made(5, "1403/06/31", "P2", 2, "7", 2, "C2");
        // The cards left out carry a quantity of 100, so one that slipped in would change month 1
        // of P1 at once.
        made(6, "1403/01/10", "P1", 100, "1", 1, "C1", 1, 1);  // void
        made(7, "1403/01/10", "P1", 100, "1", 1, "C1", 0, 0);  // not final
        made(8, "1403/01/10", "P1", 100, "1", 1, "C1", 1, 0, 2);  // another company
        // This card counts for its product, where month 2 of P2 shows 6, but in no row of the
        // machine or centre windows.
        made(9, "1403/02/01", "P2", 6, "60", 0, "C9");  // no machine, no known centre
    }
    // A window opened before may still hold what an earlier case typed. A test that reuses one
    // sets the filters it depends on again.
    ui::report_form* open(monthly_key key) {
        startup::show_form(monthly_form_name(key));
        return startup::loaded_form_as<ui::report_form>(monthly_form_name(key));
    }
    static QCheckBox* box(ui::report_form& form, const char* name) {
        return form.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static QString label(ui::report_form& form, const char* name) {
        return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The headings of the shown columns in their order.
    static QStringList headings(ui::report_form& form) {
        QStringList out;
        ui::item_grid* g = form.grid();
        // Hidden columns are skipped, so positions in the result count shown columns only: 0 to 5
        // are months, 6 the name, 7 to 12 the costs and 13 the code. They stay the same for both
        // halves of the year.
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    // A shown row's cells, in the shown columns' order.
    static QStringList shown_row(ui::report_form& form, int row) {
        QStringList out;
        ui::item_grid* g = form.grid();
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                out << g->cell(row, c);
        return out;
    }
};

const QString cost = QStringLiteral("قيمت تمام شده");

TEST_F(monthly_test, each_month_sums_its_cards_and_the_switch_shows_the_other_half_of_the_same_result) {
    year_of_cards();
    ui::report_form* form = open(monthly_key::product);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مقايسه توليد ماهيانه & توليد "));
    EXPECT_TRUE(box(*form, "month_first")->isChecked());
    EXPECT_FALSE(box(*form, "month_second")->isChecked());
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    EXPECT_EQ(label(*form, "sum_quantity"), QStringLiteral("0"));
    // The months run backwards from the sixth to the first, and the costs behind the name follow
    // the same order.
    EXPECT_EQ(headings(*form),
              (QStringList{"شهريور", "مرداد", "تير", "خرداد", "ارديبهشت", "فروردين", "نام محصول", cost, cost, cost,
                           cost, cost, cost, "كد محصول"}));

    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Ordered by name (سيم before كابل), the name trimmed, zero months blank.
    EXPECT_EQ(column(*form, QStringLiteral("part")), (QStringList{"P2", "P1"}));
    // Position 0 is month 6 and position 4 month 2, with their costs at 7 and 11: 7 / 2 = 3.5 and
    // 60 / 6 = 10. The void, unfinished and foreign cards appear nowhere.
    EXPECT_EQ(shown_row(*form, 0), (QStringList{"2", "", "", "", "6", "", "سيم", "3.5", "", "", "", "10", "", "P2"}));
    EXPECT_EQ(shown_row(*form, 1), (QStringList{"", "", "", "", "", "15", "كابل", "", "", "", "", "", "120", "P1"}));
    // The first row is current: its year quantity and average cost.
    EXPECT_EQ(label(*form, "sum_quantity"), QStringLiteral("8.0"));
    // 7 + 60 = 67 over 8 pieces is 8.375, shown in whole units, while the monthly cost above keeps
    // its decimal.
    EXPECT_EQ(label(*form, "sum_amount"), QStringLiteral("8"));
    // The year average is the amount over the quantity, not an average of
    // the months: 2200 / 22 = 100; card 4 counts in the year only.
    form->grid()->setCurrentCell(1, 0);
    EXPECT_EQ(label(*form, "sum_quantity"), QStringLiteral("22.0"));
    EXPECT_EQ(label(*form, "sum_amount"), QStringLiteral("100"));

    // click() stands for the user: it emits clicked, which setChecked() would not. The grid
    // changes half without a new calculation.
    box(*form, "month_second")->click();
    EXPECT_FALSE(box(*form, "month_first")->isChecked());
    EXPECT_EQ(headings(*form).mid(0, 7), (QStringList{"اسفند", "بهمن", "دي", "آذر", "آبان", "مهر", "نام محصول"}));
    // Month 7 now stands at position 5, where month 1 was. It holds the 4 pieces of card 3 at 100
    // / 4 = 25; with card 4 it would be 7 pieces.
    EXPECT_EQ(shown_row(*form, 1), (QStringList{"", "", "", "", "", "4", "كابل", "", "", "", "", "", "25", "P1"}));
    // A compute keeps the half whose box is ticked.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // value() gives an empty string for a position outside the list, so a missing column fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(shown_row(*form, 1).value(5), QStringLiteral("4"));
    box(*form, "month_first")->click();
    EXPECT_TRUE(box(*form, "month_first")->isChecked());
    EXPECT_FALSE(box(*form, "month_second")->isChecked());
    EXPECT_EQ(shown_row(*form, 1).value(5), QStringLiteral("15"));
    // Clearing the ticked box ticks the other.
    box(*form, "month_first")->click();
    EXPECT_TRUE(box(*form, "month_second")->isChecked());
}

TEST_F(monthly_test, the_part_filters_narrow_the_cards_of_every_window) {
    year_of_cards();
    // Each case sets all three filters, as the same window serves several cases. An empty code and
    // "%" must both let every product through.
    struct {
        monthly_key key;
        const char* tabag;
        const char* code;
        const char* mix;
        QStringList keys;
        QStringList names;
    } cases[] = {
        {monthly_key::product, "", "%", "", {"P2", "P1"}, {"سيم", "كابل"}},
        {monthly_key::product, "", "", "", {"P2", "P1"}, {"سيم", "كابل"}},
        {monthly_key::product, "T1", "%", "", {"P1"}, {"كابل"}},
        {monthly_key::product, "", "P2%", "", {"P2"}, {"سيم"}},
        {monthly_key::product, "", "%", "منتخب", {"P2"}, {"سيم"}},
        {monthly_key::product, "", "X%", "", {}, {}},
        // Cards without a machine or a known centre count in no row.
        {monthly_key::machine, "", "%", "", {"N-2", "N-1"}, {"برش", "پرس"}},
        {monthly_key::machine, "T1", "%", "", {"N-1"}, {"پرس"}},
        {monthly_key::centre, "", "%", "", {"C1", "C2"}, {"مركز C1", "مركز C2"}},
        {monthly_key::centre, "T2", "%", "", {"C2"}, {"مركز C2"}},
    };
    // Indexed by the number behind the key, so the order here has to follow the enum: product,
    // machine, centre. A new key needs an entry in both arrays.
    const QString keys[] = {QStringLiteral("part"), QStringLiteral("machine_number"), QStringLiteral("center")};
    const QString names[] = {QStringLiteral("part_name"), QStringLiteral("machine_name"), QStringLiteral("center_name")};
    for (const auto& c : cases) {
        SCOPED_TRACE(monthly_form_name(c.key).toStdString() + "|" + c.tabag + "|" + c.code + "|" + c.mix);
        ui::report_form* form = open(c.key);
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        form->list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        const int k = static_cast<int>(c.key);
        EXPECT_EQ(column(*form, keys[k]), c.keys);
        EXPECT_EQ(column(*form, names[k]), c.names);
    }
    // The machine and centre rows sum the cards made there.
    ui::report_form* machines = open(monthly_key::machine);
    // The last machine case left class T1 in this list, which would hide the second machine.
    machines->list(QStringLiteral("mtabag"))->setEditText(QString());
    QTest::mouseClick(machines->m_calc, Qt::LeftButton);
    // The row of N-2 comes first because the rows are ordered by machine name. N-1 made the 15
    // pieces of P1 in month 1, and N-2 the 2 pieces of P2 in month 6.
    EXPECT_EQ(column(*machines, QStringLiteral("month1")), (QStringList{"", "15"}));
    EXPECT_EQ(column(*machines, QStringLiteral("month6")), (QStringList{"2", ""}));
    EXPECT_EQ(headings(*machines).value(6), QStringLiteral("نام دستگاه"));
    EXPECT_EQ(headings(*machines).value(13), QStringLiteral("سريال دستگاه"));

    // A class that is no entry is refused.
    machines->list(QStringLiteral("mtabag"))->setEditText(QStringLiteral("T9"));
    // Called directly and not through the button, because the return value is what tells that the
    // calculation was refused.
    EXPECT_FALSE(machines->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
}

TEST_F(monthly_test, a_year_without_cards_shows_nothing_and_prints_nothing_and_the_buttons_do_nothing) {
    int opened = 0;
    stand_in_form(QStringLiteral("stock_part"), opened);
    ui::report_form* form = open(monthly_key::product);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(label(*form, "sum_quantity"), QStringLiteral("0"));
    EXPECT_TRUE(layouts(*form).isEmpty());
    auto* part_button = form->findChild<QPushButton*>(QStringLiteral("SSCommand3"));
    ASSERT_NE(part_button, nullptr);
    EXPECT_EQ(part_button->toolTip(), QStringLiteral("تعريف كالا"));
    // The grid is empty, so there is no current row to take a part from and the button must open
    // nothing.
    QTest::mouseClick(part_button, Qt::LeftButton);
    EXPECT_EQ(opened, 0);

    // The part button opens the master on the current row's part.
    made(1, "1403/03/03", "P1", 1, "0");
    // With one row the calculation leaves that row current, so the button works without a
    // selection made here.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    QTest::mouseClick(part_button, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().part_to_show, QStringLiteral("P1"));
    // A month whose quantity is 0 costs 0, never a division error.
    made(2, "1403/04/04", "P2", 0, "50");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Both rows are blank for different reasons: P1 has no card in month 4, and P2 has one with an
    // amount of 50 but a quantity of 0.
    EXPECT_EQ(column(*form, QStringLiteral("month4_1")), (QStringList{"", ""}));
    form->grid()->setCurrentCell(0, 0);
    // A row whose cards add up to zero gives "0.0", unlike the plain "0" of an empty grid above.
    EXPECT_EQ(label(*form, "sum_quantity"), QStringLiteral("0.0"));
    EXPECT_EQ(label(*form, "sum_amount"), QString());  // a zero in "###,###" shows nothing

    // The centre window's chart button does nothing.
    ui::report_form* centres = open(monthly_key::centre);
    auto* chart = centres->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    ASSERT_NE(chart, nullptr);
    QTest::mouseClick(chart, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty());
    // This button belongs to the windows with a part to open; a centre row has none.
    EXPECT_EQ(centres->findChild<QPushButton*>(QStringLiteral("SSCommand3")), nullptr);
}

TEST_F(monthly_test, the_ticked_half_picks_the_layout_and_prints_its_months_with_their_totals) {
    year_of_cards();
    // Adds a quantity above a thousand, so the print has a number to group, at a unit cost of
    // 1,500 / 1,500 = 1.
    made(10, "1403/01/02", "P2", 1500, "1500", 2, "C2");
    for (monthly_key key : {monthly_key::product, monthly_key::machine, monthly_key::centre}) {
        ui::report_form* form = open(key);
        SCOPED_TRACE(form->objectName().toStdString());
        // Needed before the layouts are asked for, since a window without rows offers none.
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        const QString name = form->objectName();
        // The layouts are named after the window, with "_REP" for the first half and "1_REP" for
        // the second. Renaming a window therefore means renaming its layouts.
        ASSERT_EQ(layouts(*form), QStringList{name + QStringLiteral("_REP")});
        box(*form, "month_second")->click();
        ASSERT_EQ(layouts(*form), QStringList{name + QStringLiteral("1_REP")});
        // Puts the first half back, so the product window is left as the prints below need it.
        box(*form, "month_first")->click();
    }
    // No new calculation here: the rows come from the run in the loop above.
    ui::report_form* form = open(monthly_key::product);
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_scale_tolid_REP"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const report::rendered_page& page = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2"}));
    // The print shows the name as stored, with its trailing blanks, where the grid trims it.
    EXPECT_EQ(printed(page, QStringLiteral("part_name")), (QStringList{"سيم", "كابل  "}));
    // A whole quantity prints without a point; the costs in whole units.
    EXPECT_EQ(printed(page, QStringLiteral("month1")), (QStringList{"1,500", "15"}));
    EXPECT_EQ(printed(page, QStringLiteral("month1_1")), (QStringList{"1", "120"}));
    // 1,500 + 15 pieces.
    EXPECT_EQ(printed(page, QStringLiteral("sum_month1_page")), QStringList{QStringLiteral("1,515")});
    // The unit costs are simply added, 1 + 120 = 121. This is neither an average nor the total
    // amount over the total quantity.
    EXPECT_EQ(printed(page, QStringLiteral("sum_month1_1_report")), QStringList{QStringLiteral("121")});
    // With no class chosen the heading prints a text of its own instead of staying empty.
    EXPECT_EQ(printed(page, QStringLiteral("MTABAG")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mnum_part")), QStringList{QStringLiteral("%")});
    // The layout of the first half has no month 7 at all, so nothing is found rather than an empty
    // cell.
    EXPECT_TRUE(printed(page, QStringLiteral("month7")).isEmpty());

    // The layout is picked by name although the box of the first half is still ticked: the months
    // of the other half are in the same result and need no new run.
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_scale_tolid1_REP"), *form));
    const report::rendered_page& second = last_preview()->document().pages.at(0);
    // The first row is P2, which has no card in month 7; its cell prints as an empty text and
    // still takes its place in the list.
    EXPECT_EQ(printed(second, QStringLiteral("month7")), (QStringList{"", "4"}));
    EXPECT_EQ(printed(second, QStringLiteral("h_month7")), QStringList{QStringLiteral("مهر")});

    // A new company's page set-up is portrait A4: the list, designed wider
    // than that page, prints on it turned to landscape and keeps its row
    // numbers and names at the right.
    exec("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, printer_bottommargin, "
         "printer_leftmargin, printer_rightmargin, printer_height, printer_width, company, report_name, carbar_name, "
         "print_date_time) VALUES (1, 9, 150, 150, 150, 150, 1000, 1000, 1, 'main', '', 0)");
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_scale_tolid_REP"), *form));
    const report::rendered_document& turned = last_preview()->document();
    // Checked first, because the rest has a meaning only on a page that really was turned.
    ASSERT_GT(turned.printable_twips.width(), turned.printable_twips.height());
    EXPECT_EQ(printed(turned.pages.at(0), QStringLiteral("radif")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(turned.pages.at(0), QStringLiteral("part_name")), (QStringList{"سيم", "كابل  "}));
    // Each item has to lie wholly inside the printable area. The name of the control is printed on
    // failure to show which one stuck out.
    for (const report::page_item& item : turned.pages.at(0).items)
        EXPECT_TRUE(turned.printable_twips.contains(item.rect)) << item.control_name.toStdString();

    // The centres' first half prints the year before its caption.
    ui::report_form* centres = open(monthly_key::centre);
    // Computed anew, because card lists and filters of this window are separate from those of the
    // product window printed above.
    QTest::mouseClick(centres->m_calc, Qt::LeftButton);
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_scale_center_REP"), *centres));
    const report::rendered_page& centre_page = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(centre_page, QStringLiteral("daftar")), QStringList{QStringLiteral("1403سال مالي ")});
    EXPECT_EQ(printed(centre_page, QStringLiteral("h_month1_1")), QStringList{QStringLiteral("مبلغ")});
}

// --- raw-material consumption --------------------------------------------------

class consumption_test : public monthly_test {
protected:
    // A store document line: head kind (1 receipt, 2 issue), final and void
    // marks, date, part, quantity and centre.
    void issue(int serial, int kind, int final, int batel, const char* date, const char* part, const char* quantity,
               const char* centre, int company = 1) {
        // The kind of document is stored in no_sanad and is part of what ties the head to its
        // line, so the same kind must go into both inserts.
        exec("INSERT INTO stock_book (serial, company, no_sanad, date, final, batel) VALUES (?, ?, ?, ?, ?, ?)",
             {serial, company, kind, QString::fromLatin1(date), final, batel});
        // One line per document, always with line number 1; a test that needs two lines writes two
        // documents.
        exec("INSERT INTO stock_book_radif (serial, company, no_sanad, radif, part, quantity, center) "
             "VALUES (?, ?, ?, 1, ?, ?, ?)",
             {serial, company, kind, QString::fromLatin1(part), number(quantity), QString::fromLatin1(centre)});
    }
    ui::report_form* open_consumption() {
        startup::show_form(QStringLiteral("tolid_scale_product"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_scale_product"));
    }
};

TEST_F(consumption_test, issues_to_production_centres_count_by_month_and_the_rest_never) {
    // The cards matter here only for the centres they name. An issue counts when its centre stands
    // on some card, so these two let C1 and C3 in.
    made(1, "1403/01/01", "P1", 1, "0", 1, "C1");
    made(2, "1403/01/01", "P1", 1, "0", 1, "C3", 0, 1);  // C3 is used by a void, unfinished card only
    // Three issues of M1 count: 2.5 in month 1, 12.4 in month 7 and 1 in the year alone. The lines
    // that must be ignored carry 100, which would stand out in any sum.
    issue(1, 2, 1, 0, "1403/01/31", "M1", "2.5", "C1");
    issue(2, 2, 1, 0, "1403/07/05", "M1", "12.4", "C3");
    issue(3, 2, 1, 0, "1403/07/31", "M1", "1", "C1");  // day 31 of the second half: the year only
    issue(4, 2, 1, 0, "1403/02/02", "M2", "100", "C2");  // a centre no card names
    issue(5, 1, 1, 0, "1403/02/02", "M1", "100", "C1");  // a receipt
    issue(6, 2, 0, 0, "1403/02/02", "M1", "100", "C1");  // not final
    issue(7, 2, 1, 1, "1403/02/02", "M1", "100", "C1");  // void
    issue(8, 2, 1, 0, "1403/02/02", "M1", "100", "C1", 2);  // another company
    issue(9, 2, 1, 0, "1403/02/02", "ZZ", "100", "C1");  // a part not in the master
    // A second part that counts, so the order of the rows can be checked too.
    issue(10, 2, 1, 0, "1403/03/03", "M0", "4", "C1");

    ui::report_form* form = open_consumption();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مقايسه مصرف ماهيانه مواد اوليه & توليد "));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(column(*form, QStringLiteral("part")), (QStringList{"M0", "M1"}));
    // An empty cell stands for a month without issues, as in the production windows.
    EXPECT_EQ(column(*form, QStringLiteral("month1")), (QStringList{"", "2.5"}));
    EXPECT_EQ(column(*form, QStringLiteral("month3")), (QStringList{"4", ""}));
    EXPECT_EQ(column(*form, QStringLiteral("month7")), (QStringList{"", "12.4"}));
    form->grid()->setCurrentCell(1, 0);
    // 2.5 + 12.4 + 1 = 15.9. The months shown add up to 14.9, as the issue of day 31 is in the
    // year only.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("sum_quantity"))->text(), QStringLiteral("15.9"));
    // Both halves are shown, the first over the second.
    ui::item_grid* g = form->grid();
    EXPECT_EQ(g->horizontalHeaderItem(g->column_of(QStringLiteral("month12")))->text(), QStringLiteral("اسفند"));
    EXPECT_FALSE(g->isColumnHidden(g->column_of(QStringLiteral("month12"))));

    // The code pattern and its quote taken literally.
    form->box(QStringLiteral("mnum_part"))->setText(QStringLiteral("M1%"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("part")), QStringList{"M1"});
    // The quote must reach the database as part of the pattern. If it ended the text of the query,
    // an error would be reported; instead no part matches and the grid is simply empty.
    form->box(QStringLiteral("mnum_part"))->setText(QStringLiteral("M'%"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(consumption_test, an_empty_centre_on_a_card_lets_issues_without_a_centre_count) {
    made(1, "1403/01/01", "P1", 1, "0", 1, "");
    // The issue and the card carry the same value for the centre, and this match alone lets the 3
    // pieces count in month 5.
    issue(1, 2, 1, 0, "1403/05/05", "M2", "3", "");
    ui::report_form* form = open_consumption();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(*form, QStringLiteral("month5")), QStringList{"3"});
}

TEST_F(consumption_test, the_print_puts_the_second_half_under_the_first_in_whole_units) {
    made(1, "1403/01/01", "P1", 1, "0", 1, "C1");
    // The same 12.4 is issued in month 1 and in month 7, so a difference between the two printed
    // figures can only come from the way each half is printed.
    issue(1, 2, 1, 0, "1403/01/05", "M1", "12.4", "C1");
    issue(2, 2, 1, 0, "1403/07/05", "M1", "12.4", "C1");
    issue(3, 2, 1, 0, "1403/02/05", "M1", "12", "C1");
    ui::report_form* form = open_consumption();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_EQ(layouts(*form), QStringList{QStringLiteral("tolid_scale_product_REP")});
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_scale_product_REP"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const report::rendered_page& page = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("month1")), QStringList{"12.4"});
    EXPECT_EQ(printed(page, QStringLiteral("month2")), QStringList{"12"});
    // The second half is printed in whole units, 12.4 as 12, while month 1 above keeps its
    // decimal.
    EXPECT_EQ(printed(page, QStringLiteral("month7")), QStringList{"12"});
    EXPECT_EQ(printed(page, QStringLiteral("h_month7")), QStringList{QStringLiteral("مهر")});
    EXPECT_EQ(printed(page, QStringLiteral("part")), QStringList{"M1"});
    // The page total of month 7 is printed in whole units like the row it sums.
    EXPECT_EQ(printed(page, QStringLiteral("sum_month7_page")), QStringList{"12"});
}

TEST_F(monthly_test, the_hub_opens_each_window_only_under_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    // Captions on the left, window names on the right. A caption has to match the tree exactly,
    // since it is used both to find the node and to grant the right. The last two windows are
    // covered here only by their opening.
    const std::pair<const char*, const char*> nodes[] = {
        {"مقايسه ماهيانه ميزان توليد", "tolid_scale_tolid"},
        {"مقايسه ماهيانه ميزان توليد دستگاه هاي توليد", "tolid_scale_machine"},
        {"مقايسه ماهيانه ميزان توليد مراكز", "tolid_scale_center"},
        {"مقايسه ماهيانه ميزان مصرف مواد اوليه", "tolid_scale_product"},
        {"انحراف از برنامه ماهيانه", "tolid_anheraf_month"},
        {"انحراف از برنامه توليد", "tolid_anheraf_program"},
    };
    for (const auto& [caption, form] : nodes) {
        SCOPED_TRACE(form);
        const auto found =
            hub->TreeView1->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        // The click without the right comes first. Rights granted in earlier rounds stay in force,
        // so this also shows that the right to one window does not open the next.
        hub->node_clicked(found.first());
        EXPECT_EQ(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(form)), nullptr);
        grant(7, QString::fromUtf8(caption));
        hub->node_clicked(found.first());
        EXPECT_NE(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(form)), nullptr);
    }
}

}  // namespace
