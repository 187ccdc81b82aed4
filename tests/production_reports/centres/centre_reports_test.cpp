/*
 * Drives the centre and project report forms and their hub against a seeded database, and checks
 * grids, totals and printed pages as text. A test first shapes the rows with SQL and then calls
 * open(), since a form takes its opening dates and its upper list from the database. After that
 * set_dates() and choose() only change the filters; moving the upper grid's current cell, mostly
 * with go_to(), refills the lower grid and the totals that cells() and total() read. print_form()
 * prints what the form holds at that moment. A test that opens several forms unloads each one and
 * calls settle() before the next.
 */
#include "production_reports/card_fixture.h"

#include "platform/report/preview_window.h"
#include "production_reports/hub/report_hub.h"
#include "startup/login_state.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

namespace {

// Cards of the centres C1 and C2 and the project J1 (the fixture's base
// data), a centre CX without its row in the master, a void card and one not
// final of C1, and a card of another company.
class centre_reports_test : public card_reports_test {
protected:
    // The cards differ in what makes a report count or skip them: 3 is not final, 4 is void, 6
    // names a centre without a master row and 7 is of company 2. That leaves cards 1 and 2 for C1
    // (10 + 20) and card 5 for C2 (3). The tests below build their expected values on these
    // figures, so a changed date or quantity here moves many of them.
    void SetUp() override {
        card_reports_test::SetUp();
        // With 1 here a form opens on the span from the first card date to the last, so tests that
        // do not set dates see all the counted cards.
        exec("INSERT INTO tolid_setup (company, date_report) VALUES (1, 1)");
        // The product box offers the active products only.
        exec("UPDATE stock_part SET active = 1, active_product = CASE WHEN number LIKE 'P%' THEN 1 ELSE 0 END");
        // Company 2 keeps its P1 active, so a product box that ignored the company would list
        // three entries instead of the two the first test expects.
        exec("UPDATE stock_part SET active = 0 WHERE number = 'P2' AND company = 2");
        //  card date          part store  qty   pert tamam centre projeh machine
        card(1, "1403/01/05", "P1", "001", "001", "10", "1", "12.5", "C1", "J1", 1, "", "", "", {line("M1", "10")});
        card(2, "1403/01/10", "P2", "002", "001", "20", "0", "0", "C1", "J1", 2, "", "", "", {line("M1", "5"), line("M2", "15")});
        card(3, "1403/01/15", "P1", "001", "001", "5", "0", "1", "C1", "J1", 1, "", "", "", {line("M1", "100")}, 0);
        card(4, "1403/01/15", "P1", "001", "001", "7", "0", "1", "C1", "J1", 1, "", "", "", {line("M1", "100")}, 1, 1);
        card(5, "1403/01/20", "P1", "001", "001", "3", "2", "4", "C2", "J1", 0, "", "", "", {line("M2", "1")});
        card(6, "1403/01/12", "P1", "001", "001", "8", "0", "1", "CX", "", 1, "", "", "", {});
        card(7, "1403/01/12", "P1", "001", "001", "9", "0", "1", "C1", "J1", 1, "", "", "", {}, 1, 0, 2);
        // C9 is a centre of the other company and no card names it, so it must not turn up in the
        // upper list.
        exec("INSERT INTO center (company, center_code, center_name) VALUES (2, 'C9', 'مركز ديگر')");
    }
    // The function returns a value, so it cannot use ASSERT, which needs a void function. A form
    // that did not load is recorded as a failure and still comes back as null; a test that goes on
    // to use the pointer should check it first.
    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        ui::report_form* form = startup::loaded_form_as<ui::report_form>(name);
        EXPECT_NE(form, nullptr) << name.toStdString();
        return form;
    }
    // A grid's column as the grid shows it.
    static QStringList cells(const ui::report_form& form, int grid, const QString& field) {
        // The cells are read as displayed text, which lets a test tell an empty cell from a shown
        // "0".
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << g->cell(r, g->column_of(field));
        return out;
    }
    // The totals are compared as text, so their form counts: "30.0" when there are rows, "0.0"
    // when the rows add up to zero, and a bare "0" when the lower grid has no rows.
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
    static void set_dates(ui::report_form& form, const char* from, const char* to) {
        form.date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(from));
        form.date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(to));
    }
    // Moves the upper grid's current cell (row, column) as a click would.
    static void go_to(ui::report_form& form, int row, int column) {
        ui::item_grid* upper = form.grid(0);
        // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and
        // not to the grid itself.
        QTest::mouseClick(upper->viewport(), Qt::LeftButton, {},
                          upper->visualItemRect(upper->item(row, column)).center());
    }
    const report::rendered_page& print_form(ui::report_form& form, const QString& layout) {
        // The form's state must lead to exactly this one layout before it is shown. The page
        // returned is a reference into the document of the latest preview, so finish reading it
        // before printing again.
        EXPECT_EQ(layouts(form), QStringList{layout});
        EXPECT_TRUE(main_window::print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return last_preview()->document().pages.at(0);
    }
};

TEST_F(centre_reports_test, the_centres_on_cards_list_once_and_the_cards_follow_the_current_cell) {
    ui::report_form* form = open(QStringLiteral("tolid_center_gardesh"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ريز توليد مراكز & توليد "));
    const QString grids = startup::login_state().layout_report_folder + QLatin1Char('/');
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_center_gardesh.grd")));
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_center_gardesh1.grd")));
    // date_report 1: from the first card date to the last.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/05"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/20"));
    // CX has no centre row; C1's not final and void cards still name it once.
    EXPECT_EQ(cells(*form, 0, QStringLiteral("center_code")), (QStringList{"C1", "C2"}));
    EXPECT_EQ(cells(*form, 0, QStringLiteral("center_name")), (QStringList{"مركز C1", "مركز C2"}));
    // The lower grid is filled at opening, for the first centre, without a click. Of C1's cards
    // only 1 and 2 are left: 3 is not final, 4 is void and 7 is of another company.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), (QStringList{"1", "2"}));
    // P1's name is stored with spaces around it and appears here trimmed.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("part_name")), (QStringList{"كابل", "سيم"}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("stock_name")), (QStringList{"انبار يك", "انبار دو"}));
    // A cost price not calculated yet and no waste show empty cells.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tamam")).value(1), QString());
    EXPECT_EQ(cells(*form, 1, QStringLiteral("pert")), (QStringList{"1", ""}));
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("30.0"));
    EXPECT_EQ(total(*form, "sum_pert"), QStringLiteral("1.0"));
    EXPECT_EQ(form->list(QStringLiteral("part_list"))->count(), 2);

    // C2 has card 5 alone, with a waste of 2.
    go_to(*form, 1, 0);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(total(*form, "sum_pert"), QStringLiteral("2.0"));

    // The dates apply at the next move of the current cell, m_calc does nothing.
    set_dates(*form, "1403/01/06", "1403/01/06");
    // C1's counted cards are of the 5th and the 10th, so a span of the 6th alone holds none.
    go_to(*form, 0, 0);
    EXPECT_TRUE(cells(*form, 1, QStringLiteral("tolid")).isEmpty());
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("0"));
    set_dates(*form, "1403/01/05", "1403/01/10");
    // The boxes now admit cards 1 and 2, yet the grid must keep the empty result of the former
    // span, which shows that the button does not recompute.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(cells(*form, 1, QStringLiteral("tolid")).isEmpty());
    // The other column of the same row recomputes.
    go_to(*form, 0, 1);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), (QStringList{"1", "2"}));

    // "تا" copies the from-date without recomputing.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand1")), Qt::LeftButton);
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/05"));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), (QStringList{"1", "2"}));

    // The store here is that of the card itself, so the second store gives card 2. In the last
    // case no card fits both filters: card 2 has the store but is of P2, card 1 is of P1 but lies
    // in the first store.
    struct {
        const char* from;
        const char* to;
        const char* store;
        const char* product;
        QStringList cards;
    } cases[] = {
        {"1403/01/05", "1403/01/10", "", "", {"1", "2"}},  // both ends count
        {"    /  /  ", "1403/12/29", "", "", {"1", "2"}},  // the empty from-date starts at the first card
        {"1403/01/01", "    /  /  ", "", "", {}},          // the empty to-date counts nothing
        {"    /  /  ", "1403/12/29", "انبار دو", "", {"2"}},
        {"    /  /  ", "1403/12/29", "", "كابل", {"1"}},
        {"    /  /  ", "1403/12/29", "انبار دو", "كابل", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to + "|" + c.store + "|" + c.product);
        set_dates(*form, c.from, c.to);
        // One form serves all the cases, so the filters of the case before must be emptied first.
        form->list(QStringLiteral("stock_list"))->setEditText(QString());
        form->list(QStringLiteral("part_list"))->setEditText(QString());
        if (*c.store)
            choose(*form, QStringLiteral("stock_list"), QString::fromUtf8(c.store));
        if (*c.product)
            choose(*form, QStringLiteral("part_list"), QString::fromUtf8(c.product));
        // Each case ends on cell (0, 0). Clicking that cell again would not move the current cell,
        // so the test goes to the other centre and back to make the new filters apply.
        go_to(*form, 1, 0);
        go_to(*form, 0, 0);
        EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), c.cards);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(centre_reports_test, a_single_master_row_is_recomputed_by_a_click_and_no_cards_leave_everything_empty) {
    // Without C2's card, C1 is the only row of the upper list, as CX has no master row. There is
    // then no other row to move to and back from.
    exec("DELETE FROM tolid_generate WHERE center = 'C2'");
    exec("UPDATE tolid_setup SET date_report = 0");
    ui::report_form* form = open(QStringLiteral("tolid_center_gardesh"));
    // Any other date_report: both dates on the last card date.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/15"));
    ASSERT_EQ(form->grid(0)->data_row_count(), 1);
    // The last card date comes from cards 3 and 4, which are not final and void. They set the date
    // but are not counted, so the form opens on a day without a card to show.
    EXPECT_TRUE(cells(*form, 1, QStringLiteral("tolid")).isEmpty());
    set_dates(*form, "1403/01/01", "1403/01/31");
    go_to(*form, 0, 0);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), (QStringList{"1", "2"}));
    // The opening dates and the upper list belong to the moment of opening, so the form is
    // unloaded and opened anew to see the emptied table.
    startup::unload_form(form);
    settle();

    exec("DELETE FROM tolid_generate");
    form = open(QStringLiteral("tolid_center_gardesh"));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), calendar::empty_date);
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), calendar::empty_date);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    EXPECT_EQ(form->grid(1)->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("0"));
    // With no rows in the grids the form offers no print layout at all.
    EXPECT_TRUE(layouts(*form).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(centre_reports_test, the_card_button_opens_the_current_card_and_a_store_not_listed_is_refused) {
    int opened = 0;
    stand_in_card_form(opened);
    ui::report_form* form = open(QStringLiteral("tolid_center_gardesh"));
    auto* sanad = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(sanad, nullptr);
    EXPECT_EQ(sanad->toolTip(), QStringLiteral("برگه توليد"));
    // Row 1 of the lower grid is card 2. The button hands that number to the card form through
    // tolid_to_show.
    form->grid(1)->setCurrentCell(1, 0);
    QTest::mouseClick(sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().tolid_to_show, 2);

    set_dates(*form, "1403/02/01", "1403/02/01");
    go_to(*form, 1, 0);
    ASSERT_EQ(form->grid(1)->data_row_count(), 0);
    // The first click left 2 here. It is cleared so that the check after the next click can tell
    // whether the button, with no current card, wrote a number.
    startup::to_show().tolid_to_show = 0;
    QTest::mouseClick(sanad, Qt::LeftButton);
    EXPECT_EQ(startup::to_show().tolid_to_show, 0);

    // A typed store that is not in the list is refused with a message, while an empty box passes,
    // since it means no filter.
    form->list(QStringLiteral("stock_list"))->setEditText(QStringLiteral("انبار سه"));
    EXPECT_FALSE(form->check_list(QStringLiteral("stock_list")));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("پارامتر وارد شده معتبر نميباشد")));
    form->list(QStringLiteral("stock_list"))->setEditText(QString());
    EXPECT_TRUE(form->check_list(QStringLiteral("stock_list")));
}

TEST_F(centre_reports_test, the_project_cards_print_with_their_filters_and_the_project) {
    ui::report_form* form = open(QStringLiteral("tolid_projeh_gardesh"));
    EXPECT_EQ(cells(*form, 0, QStringLiteral("projeh_name")), QStringList{QStringLiteral("پروژه يك")});
    // J1 takes cards from both centres: 10 + 20 + 3 = 33. Card 6 names no project, 3 and 4 are not
    // counted, and 7 is of company 2.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("tolid")), (QStringList{"1", "2", "5"}));
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("33.0"));
    const report::rendered_page& page = print_form(*form, QStringLiteral("tolid_projeh_gardesh_rep"));
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("Mprojeh_name")), QStringList{QStringLiteral("پروژه يك")});
    // A filter left empty prints as a caption for all stores or all goods, not as a blank.
    EXPECT_EQ(printed(page, QStringLiteral("MSTOCK_LIST")), QStringList{QStringLiteral("كليه انبارها")});
    EXPECT_EQ(printed(page, QStringLiteral("MPART_LIST")), QStringList{QStringLiteral("كليه كالاها")});
    EXPECT_EQ(printed(page, QStringLiteral("tamam")), (QStringList{"12.5", "", "4"}));
    // Print has its own number format: the same total is "33.0" on the form and "33" on paper.
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("33")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_report")), QStringList{QStringLiteral("33")});
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder +
                              QStringLiteral("/tolid_projeh_gardesh_rep.rpx")));

    choose(*form, QStringLiteral("part_list"), QStringLiteral("سيم"));
    // Choosing the product does not refill the grid by itself. The click on the other column of
    // the same row does, and the print then carries card 2 only.
    go_to(*form, 0, 1);
    const report::rendered_page& chosen = print_form(*form, QStringLiteral("tolid_projeh_gardesh_rep"));
    EXPECT_EQ(printed(chosen, QStringLiteral("MPART_LIST")), QStringList{QStringLiteral("سيم")});
    EXPECT_EQ(printed(chosen, QStringLiteral("tolid")), QStringList{QStringLiteral("2")});
}

// Material lines of C1's cards: M1 10 + 5, M2 15; store issues of M1 and M2
// to C1 and the issues that must not count.
TEST_F(centre_reports_test, the_centre_analysis_sets_the_issues_against_the_cards_materials) {
    // Sheets 1 and 6 are the ones that count, in the first and the second store. Each of the
    // others fails on one point: 2 has no_sanad 1, 3 is not final, 4 is void and 5 is dated after
    // the last card.
    exec("INSERT INTO stock_book (serial, company, no_sanad, date, stock, final, batel) VALUES "
         "(1, 1, 2, '1403/01/07', '001', 1, 0), (2, 1, 1, '1403/01/07', '001', 1, 0), "
         "(3, 1, 2, '1403/01/07', '001', 0, 0), (4, 1, 2, '1403/01/07', '001', 1, 1), "
         "(5, 1, 2, '1403/03/07', '001', 1, 0), (6, 1, 2, '1403/01/07', '002', 1, 0)");
    // A line belongs to its sheet by both serial and no_sanad, so the pair must match a row
    // inserted above.
    const auto issue = [this](int serial, int no_sanad, const char* part, const char* quantity, const char* centre) {
        exec("INSERT INTO stock_book_radif (serial, company, no_sanad, part, center, o_quantity) VALUES (?, 1, ?, ?, ?, ?)",
             {serial, no_sanad, QString::fromLatin1(part), QString::fromLatin1(centre), number(quantity)});
    };
    issue(1, 2, "M1", "12", "C1");
    issue(1, 2, "M2", "20", "C1");
    issue(1, 2, "M0", "4", "C1");  // used on no card of C1
    issue(1, 2, "M1", "50", "C2");
    issue(2, 1, "M1", "50", "C1");  // a receipt with the same number
    issue(3, 2, "M1", "50", "C1");
    issue(4, 2, "M1", "50", "C1");
    issue(5, 2, "M1", "50", "C1");
    issue(6, 2, "M2", "1.5", "C1");
    ui::report_form* form = open(QStringLiteral("tolid_center_tahlil"));
    // The rows here are materials summed over several cards, and this form has no card button.
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("m_sanad")), nullptr);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("part")), (QStringList{"M1", "M2"}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity")), (QStringList{"15", "15"}));
    // M1 has 12 from sheet 1; M2 has 20 from sheet 1 and 1.5 from sheet 6. The balance is the
    // cards' quantity less the issues: 15 - 12 = 3 and 15 - 21.5 = -6.5. M0 was issued too but has
    // no row, because the rows come from the materials on the cards.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity_r")), (QStringList{"12", "21.5"}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("mandeh")), (QStringList{"3", "-6.5"}));
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("30.0"));
    EXPECT_EQ(total(*form, "sum_quantity_r"), QStringLiteral("33.5"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("-3.5"));

    // The store narrows both sides; a material without counted issues shows
    // an empty actual cell and its standard as the balance.
    choose(*form, QStringLiteral("stock_list"), QStringLiteral("انبار دو"));
    go_to(*form, 0, 1);
    // The filter goes by the store of the material line, not of the card. Card 2 is in the second
    // store, but its lines, like all those card() adds, are of store 001, so nothing is left. The
    // 1.5 of M2 issued from the second store brings no row by itself.
    EXPECT_TRUE(cells(*form, 1, QStringLiteral("part")).isEmpty());
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("0"));
    choose(*form, QStringLiteral("stock_list"), QStringLiteral("انبار يك"));
    go_to(*form, 0, 0);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity_r")), (QStringList{"12", "20"}));
    // From the 8th on, card 1 and the issues of the 7th drop out. Card 2 remains with M1 5 and M2
    // 15, so the balances equal these and their printed sum is 20.
    set_dates(*form, "1403/01/08", "1403/01/31");
    go_to(*form, 0, 1);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity_r")), (QStringList{"", ""}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("mandeh")), (QStringList{"5", "15"}));

    const report::rendered_page& page = print_form(*form, QStringLiteral("tolid_center_tahlil_rep"));
    EXPECT_EQ(printed(page, QStringLiteral("Mcenter_list")), QStringList{QStringLiteral("مركز C1")});
    EXPECT_EQ(printed(page, QStringLiteral("Mstock_list")), QStringList{QStringLiteral("انبار يك")});
    EXPECT_EQ(printed(page, QStringLiteral("mandeh")), (QStringList{"5", "15"}));
    EXPECT_EQ(printed(page, QStringLiteral("sum_mandeh_page")), QStringList{QStringLiteral("20")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// C1's and C2's cards of P1 for J1 with their amounts, a card of waste only,
// and a card of J1 with no centre and no machine.
TEST_F(centre_reports_test, the_products_made_sum_per_product_centre_or_machine_with_their_average_fee) {
    exec("DELETE FROM tolid_generate");
    //  card date          part store  qty   pert tamam centre projeh machine
    card(1, "1403/01/05", "P1", "001", "001", "100", "0", "0", "C1", "J1", 1, "", "", "", {});
    card(2, "1403/01/06", "P1", "001", "001", "50", "5", "0", "C1", "J1", 1, "", "", "", {});
    card(3, "1403/01/07", "P1", "001", "001", "0", "30", "0", "C2", "J1", 2, "", "", "", {});
    card(4, "1403/01/08", "P2", "002", "001", "10", "0", "0", "", "J1", 0, "", "", "", {});
    card(5, "1403/01/08", "P2", "002", "001", "4", "1", "0", "C1", "J1", 2, "", "", "", {}, 0);
    // The amounts are set apart from card(), which leaves them out. Cards 3 and 5 get none.
    exec("UPDATE tolid_generate SET amount = 1000000 WHERE serial = 1");
    exec("UPDATE tolid_generate SET amount = 600000 WHERE serial = 2");
    exec("UPDATE tolid_generate SET amount = 55 WHERE serial = 4");
    exec("UPDATE stock_part SET unit = 'عدد'");
    // Rows as "part|split|quantity|pert|fee".
    const auto rows = [](const ui::report_form& form, const QString& split) {
        QStringList out;
        ui::item_grid* g = form.grid(1);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList row{g->cell(r, g->column_of(QStringLiteral("part")))};
            if (!split.isEmpty())
                row << g->cell(r, g->column_of(split));
            for (const char* f : {"quantity", "pert", "fee"})
                row << g->cell(r, g->column_of(QString::fromLatin1(f)));
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    // The fee is the amount over the good quantity, without the waste: (1000000 + 600000) / 150 =
    // 10666.67, shown as 10667, and 55 / 10 = 5.5, shown as 6. Card 3 is waste only, so its fee
    // stays empty. Card 4 counts for the project as a whole, 150 + 10 = 160, but drops out of the
    // splits because it has neither centre nor machine. Card 5 is not final.
    struct {
        const char* form;
        const char* split;
        QStringList rows;
        const char* sum_quantity;
        const char* sum_pert;
    } cases[] = {
        {"tolid_center_tolid", "", {"P1|150|5|10667"}, "150.0", "5.0"},
        {"tolid_projeh_tolid", "", {"P1|150|35|10667", "P2|10||6"}, "160.0", "35.0"},
        {"tolid_projeh_center", "center_name", {"P1|مركز C1|150|5|10667", "P1|مركز C2|0|30|"}, "150.0", "35.0"},
        {"tolid_projeh_machine", "name", {"P1|پرس|150|5|10667", "P1|برش|0|30|"}, "150.0", "35.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ui::report_form* form = open(QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        set_dates(*form, "1403/01/01", "1403/01/31");
        // The dates were changed after opening, so the current cell has to move before the rows
        // are read.
        go_to(*form, 0, 1);
        EXPECT_EQ(rows(*form, QString::fromLatin1(c.split)), c.rows);
        EXPECT_EQ(total(*form, "sum_quantity"), QString::fromLatin1(c.sum_quantity));
        EXPECT_EQ(total(*form, "sum_pert"), QString::fromLatin1(c.sum_pert));
        EXPECT_EQ(cells(*form, 1, QStringLiteral("unit")).value(0), QStringLiteral("عدد"));
        startup::unload_form(form);
        settle();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(centre_reports_test, the_products_made_print_their_rows_and_the_centre_split_keeps_its_own_file_name) {
    // The amount follows the quantity, so the average fee is 3 in any row, however the cards are
    // grouped.
    exec("UPDATE tolid_generate SET amount = quantity * 3");
    // For J1, P1 sums cards 1 and 5: 10 + 3 = 13. Split by centre they stand apart as 10 and 3.
    // Split by machine the 3 is missing, because card 5 has machine 0, which is no machine of the
    // master.
    struct {
        const char* form;
        const char* layout;
        const char* file;
        const char* master_field;
        QString master;
        QStringList quantities;
    } cases[] = {
        {"tolid_center_tolid", "tolid_center_tolid_rep", "tolid_center_tolid_rep.rpx", "Mcenter_list",
         QStringLiteral("مركز C1"), {"10", "20"}},
        {"tolid_projeh_tolid", "tolid_projeh_tolid_rep", "tolid_projeh_tolid_rep.rpx", "Mprojeh_list",
         QStringLiteral("پروژه يك"), {"13", "20"}},
        {"tolid_projeh_center", "tolid_projeh_center_rep", "tolid_projeh_center.rpx", "Mprojeh_list",
         QStringLiteral("پروژه يك"), {"10", "3", "20"}},
        {"tolid_projeh_machine", "tolid_projeh_machine_rep", "tolid_projeh_machine_rep.rpx", "Mprojeh_list",
         QStringLiteral("پروژه يك"), {"10", "20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ui::report_form* form = open(QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        const report::rendered_page& page = print_form(*form, QString::fromLatin1(c.layout));
        EXPECT_EQ(printed(page, QString::fromLatin1(c.master_field)), QStringList{c.master});
        EXPECT_EQ(printed(page, QStringLiteral("Mpart_list")), QStringList{QStringLiteral("كليه كالاها")});
        EXPECT_EQ(printed(page, QStringLiteral("quantity")), c.quantities);
        EXPECT_EQ(printed(page, QStringLiteral("fee")).value(0), QStringLiteral("3"));
        // The file name is stated apart from the layout name because the two differ for
        // tolid_projeh_center, whose file lacks the _rep ending.
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') +
                                  QString::fromLatin1(c.file)));
        startup::unload_form(form);
        settle();
    }
}

// C1 records 120.5 of M1 on its cards against issues of 100 and 30, C2
// records 15 with no issue, and C3 has issues but no card.
TEST_F(centre_reports_test, the_centres_side_by_side_for_one_material_and_for_one_product) {
    // card() uses the serials 1 to 5 again, and material lines are tied to cards by serial. The
    // old lines must go as well, or the 10 and 5 of M1 from SetUp would be added to C1's new
    // cards.
    exec("DELETE FROM tolid_generate");
    exec("DELETE FROM tolid_generate_mavad");
    exec("INSERT INTO center (company, center_code, center_name) VALUES (1, 'C3', 'مركز C3')");
    //  card date          part store  qty   pert tamam centre projeh machine
    card(1, "1403/01/05", "P1", "001", "001", "40", "1", "0", "C1", "", 0, "", "", "", {line("M1", "100.5")});
    card(2, "1403/01/06", "P1", "001", "001", "20", "2", "0", "C1", "", 0, "", "", "", {line("M1", "20")});
    card(3, "1403/01/07", "P2", "001", "001", "0", "3", "0", "C2", "", 0, "", "", "", {line("M1", "15")});
    card(4, "1403/01/07", "P2", "001", "001", "9", "0", "0", "C3", "", 0, "", "", "", {line("M1", "9")}, 0);
    card(5, "1403/01/07", "M0", "001", "001", "9", "0", "0", "C3", "", 0, "", "", "", {line("M2", "9")}, 1, 1);
    exec("UPDATE tolid_generate SET amount = 100000 WHERE serial = 1");
    exec("UPDATE tolid_generate SET amount = 50000 WHERE serial = 2");
    // Sheets 1 and 2 count, from two different stores; sheet 3 is void, so its 50 of M1 must not
    // appear.
    exec("INSERT INTO stock_book (serial, company, no_sanad, date, stock, final, batel) VALUES "
         "(1, 1, 2, '1403/01/07', '001', 1, 0), (2, 1, 2, '1403/01/08', '002', 1, 0), "
         "(3, 1, 2, '1403/01/07', '001', 1, 1)");
    for (const auto& [serial, part, quantity, centre] :
         std::vector<std::tuple<int, const char*, const char*, const char*>>{
             {1, "M1", "100", "C1"}, {2, "M1", "30", "C1"}, {1, "M1", "7", "C3"}, {1, "M2", "5", "C1"},
             {3, "M1", "50", "C1"}})
        exec("INSERT INTO stock_book_radif (serial, company, no_sanad, part, center, o_quantity) VALUES (?, 1, 2, ?, ?, ?)",
             {serial, QString::fromLatin1(part), QString::fromLatin1(centre), number(quantity)});

    ui::report_form* form = open(QStringLiteral("tolid_center_scale"));
    ASSERT_NE(form, nullptr);
    // This form has no store box, so issues from both stores are added together.
    EXPECT_EQ(form->list(QStringLiteral("stock_list")), nullptr);
    // The materials of the formulas, whatever the cards hold.
    EXPECT_EQ(cells(*form, 0, QStringLiteral("number")), (QStringList{"M0", "M1", "M2"}));
    set_dates(*form, "1403/01/01", "1403/01/31");
    // Row 1 is M1. Setting the current cell from code is enough to refill the lower grid; no mouse
    // click is needed.
    form->grid(0)->setCurrentCell(1, 0);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("center")), (QStringList{"C1", "C2"}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity")), (QStringList{"120.5", "15"}));
    // C1 has 100 + 30 issued against 100.5 + 20 on its cards, so its balance is -9.5. C3 was
    // issued 7 of M1 but has no row: its only card with M1 is not final.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity_r")), (QStringList{"130", ""}));
    EXPECT_EQ(cells(*form, 1, QStringLiteral("mandeh")), (QStringList{"-9.5", "15"}));
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("135.5"));
    EXPECT_EQ(total(*form, "sum_quantity_r"), QStringLiteral("130.0"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("5.5"));
    const report::rendered_page& page = print_form(*form, QStringLiteral("tolid_center_scale_rep"));
    EXPECT_EQ(printed(page, QStringLiteral("Mpart_list")), QStringList{QStringLiteral("ماده M1")});
    EXPECT_EQ(printed(page, QStringLiteral("mpart_code")), QStringList{QStringLiteral("M1")});
    EXPECT_EQ(printed(page, QStringLiteral("quantity_r")), (QStringList{"130", ""}));
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("135.5")});
    // Sheet 2 is dated the 8th and falls out of this span, which leaves 100 of C1's 130.
    set_dates(*form, "1403/01/06", "1403/01/07");
    go_to(*form, 1, 2);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity_r")), (QStringList{"100", ""}));
    // M0 belongs to a formula but to no card here, so its lower grid is empty and there is nothing
    // to print.
    form->grid(0)->setCurrentCell(0, 0);
    EXPECT_TRUE(cells(*form, 1, QStringLiteral("center")).isEmpty());
    EXPECT_TRUE(layouts(*form).isEmpty());
    startup::unload_form(form);
    settle();

    form = open(QStringLiteral("tolid_center_scale_generate"));
    // The products of any card, void and not final ones too.
    EXPECT_EQ(cells(*form, 0, QStringLiteral("number")), (QStringList{"M0", "P1", "P2"}));
    form->grid(0)->setCurrentCell(1, 0);
    EXPECT_EQ(cells(*form, 1, QStringLiteral("center")), QStringList{QStringLiteral("C1")});
    // Cards 1 and 2 make 40 + 20 = 60 of P1. The fee is (100000 + 50000) / 60 = 2500; the waste of
    // 3 is not in the divisor.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("quantity")), QStringList{QStringLiteral("60")});
    EXPECT_EQ(cells(*form, 1, QStringLiteral("fee")), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(total(*form, "sum_pert"), QStringLiteral("3.0"));
    // Waste only: the quantity and the fee stay empty, the waste counts.
    go_to(*form, 2, 0);
    // C3 has a card of P2 as well, but it is not final, so C2 stands alone.
    EXPECT_EQ(cells(*form, 1, QStringLiteral("center")), QStringList{QStringLiteral("C2")});
    EXPECT_EQ(cells(*form, 1, QStringLiteral("fee")), QStringList{QString()});
    EXPECT_EQ(total(*form, "sum_pert"), QStringLiteral("3.0"));
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("0.0"));
    // The print follows the current product, so the test returns to P1 first. The fee is "2500" in
    // the grid and "2,500" on paper.
    go_to(*form, 1, 0);
    const report::rendered_page& made = print_form(*form, QStringLiteral("tolid_center_scale_generate_rep"));
    EXPECT_EQ(printed(made, QStringLiteral("fee")), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(printed(made, QStringLiteral("mpart_code")), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Each caption is tried twice on the same hub: the first click, without the right, must leave the
// form unloaded, and the click after the grant must load it. The hub stays open throughout, so the
// right has to be looked up at the click and not when the tree is built.
TEST_F(centre_reports_test, the_hub_opens_each_report_under_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const std::pair<const char*, const char*> leaves[] = {
        {"ريز توليد مراكز", "tolid_center_gardesh"},
        {"مقايسه ميزان مصرف در مراكز", "tolid_center_scale"},
        {"مقايسه ميزان توليد در مراكز", "tolid_center_scale_generate"},
        {"تحليلي مصرف مراكز", "tolid_center_tahlil"},
        {"محصولات توليد شده در مراكز", "tolid_center_tolid"},
        {"ريز توليد براي پروژه ها", "tolid_projeh_gardesh"},
        {"محصولات توليد شده براي پروژه ها", "tolid_projeh_tolid"},
        {"محصولات توليد شده براي پروژه ها به تفكيك مراكز توليد", "tolid_projeh_center"},
        {"محصولات توليد شده براي پروژه ها به تفكيك ماشينهاي توليد", "tolid_projeh_machine"},
    };
    for (const auto& [caption, name] : leaves) {
        SCOPED_TRACE(name);
        const QString leaf = QString::fromUtf8(caption);
        // The search is recursive because the entries may lie below other nodes, and exact because
        // some captions are the beginning of longer ones, as with the project products and their
        // two splits.
        const auto found = hub->TreeView1->findItems(leaf, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        hub->node_clicked(found.first());
        EXPECT_EQ(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(name)), nullptr);
        // The right is granted under the caption of the entry, so the text in the table must equal
        // the tree's both for finding the node and for opening it.
        grant(7, leaf);
        hub->node_clicked(found.first());
        EXPECT_NE(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(name)), nullptr);
    }
}

}  // namespace
