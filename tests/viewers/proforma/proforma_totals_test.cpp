/*
 * Checks the arithmetic of the pro-forma view: the additions and value-added tax, the company
 * discount, the line cells that follow one another, and the labels with the sums. Each test writes
 * its rows with the fixture's helpers, opens the view, and reads cells and labels as text. Totals
 * stand from the opening and are worked again when the focus leaves the grids, so tests that type
 * call leave_grids before they read a sum. Several tests end with a query showing that the tables
 * kept their values.
 */
#include "proforma/proforma_fixture.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/proforma/sale_sanad_pish_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::proforma::sale_sanad_pish_view;

namespace {

// The final total is blue when above zero; red marks a negative sum and also an empty one.
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

class proforma_totals_test : public proforma_test {
protected:
    static QColor colour_of(QLabel* l) { return l->palette().color(QPalette::WindowText); }
    // The additions grid's row named `name`: the database gives them in no order.
    static int addition_named(ui::item_grid* g, const QString& name) {
        // The name is compared with the text the grid shows, so the row stored with a single space
        // as its name is found by an empty string.
        for (int r = 0; r < g->data_row_count(); ++r)
            if (cell(g, r, "name") == name)
                return r;
        // Without a match the result is no valid row, and a cell read with it cannot be the one
        // wanted.
        return -1;
    }
    // The focus leaves the grids, as a click on the serial box takes it.
    void leave_grids(sale_sanad_pish_view* v) {
        // In Qt the focus moves only within an active window, so the view is activated before the
        // click.
        activate(v);
        QTest::mouseClick(v->mserial, Qt::LeftButton);
    }
    // Two lines of 100,000: P1 subject to value-added tax with a line
    // discount of 10,000, P2 not subject.
    void two_lines(qint64 serial) {
        part(QStringLiteral("P1"), 0);
        part(QStringLiteral("P2"), 1);
        line subject{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("100000")};
        subject.takhfif = QStringLiteral("10000");
        pro_forma(serial, {subject, {2, QStringLiteral("P2"), QStringLiteral("1"), QStringLiteral("100000")}});
    }
};

// The lines make 200,000, less 10,000 discount: 190,000. The deduction is 9,500. On the net base
// the tax is 9 % of 80,500, so 7,245; the additions sum to -2,255 and the final total is 187,745.
// On the gross base it is 9 % of 100,000, so 9,000; the sum is -500 and the total 189,500.
TEST_F(proforma_totals_test, the_value_added_row_is_worked_on_the_net_or_gross_base_after_the_ordinary_rows) {
    struct tax_case {
        int mabna;
        const char* value_added;
        const char* sayer;
        const char* final_total;
    };
    // 5 % of 190,000 is deducted; the net base is 90,000 − 9,500, the gross
    // base 100,000 (the deduction is not positive).
    const tax_case cases[] = {{1, "7,245", "-2,255", "187,745"}, {0, "9,000", "-500", "189,500"}};
    two_lines(9);
    // The last two figures are no_add and arzesh: no_add 0 makes a deduction and 1 an addition,
    // and arzesh 1 marks the value-added row.
    addition(9, {QStringLiteral("1"), QStringLiteral("کسورات"), QStringLiteral("5"), 0, 0});
    addition(9, {QStringLiteral("2"), QStringLiteral("ارزش افزوده"), QStringLiteral("9"), 1, 1});
    for (const tax_case& c : cases) {
        SCOPED_TRACE(c.mabna);
        // Only the base changes between the rounds. The forms are unloaded at the end of each
        // round, so the next opening works from the changed row.
        db().exec(QStringLiteral("UPDATE sale_add_menus SET mabna = ? WHERE serial = '2'"), {c.mabna});
        sale_sanad_pish_view* v = open_directly(9);
        ASSERT_NE(v, nullptr);
        ui::item_grid* g = v->SSDBGrid3;
        ASSERT_EQ(g->data_row_count(), 2);
        EXPECT_EQ(cell(g, addition_named(g, QStringLiteral("کسورات")), "amount"), QStringLiteral("-9,500"));
        EXPECT_EQ(cell(g, addition_named(g, QStringLiteral("ارزش افزوده")), "amount"),
                  QString::fromLatin1(c.value_added));
        EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("2.0"));
        EXPECT_EQ(v->sum_amount->text(), QStringLiteral("200,000"));
        EXPECT_EQ(v->sum_takhfif->text(), QStringLiteral("10,000"));
        // A sum of 0 shows as an empty label, not as "0".
        EXPECT_EQ(v->sum_takhfif_s->text(), QString());
        EXPECT_EQ(v->sum_sayer->text(), QString::fromLatin1(c.sayer));
        EXPECT_EQ(colour_of(v->sum_sayer), red);
        EXPECT_EQ(v->sum_final->text(), QString::fromLatin1(c.final_total));
        EXPECT_EQ(colour_of(v->sum_final), blue);
        unload_all_forms();
    }
    // Nothing worked out is stored.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_sanad_add_menus WHERE amount <> 0")), 0);
}

// The line stores a discount of 1,000, but the rule gives 100 units at 15, so 1,500. The view has
// to show the 1,500 and take it off: 100,000 - 1,500 = 98,500.
TEST_F(proforma_totals_test, the_company_discount_comes_from_the_rule_as_it_stands_and_is_not_stored) {
    part(QStringLiteral("P1"), 1);
    line l{1, QStringLiteral("P1"), QStringLiteral("100"), QStringLiteral("100000")};
    l.takhfif_s = QStringLiteral("1000");
    pro_forma(9, {l});
    company_discount_rule(QStringLiteral("P1"), QStringLiteral("15"));
    // Hidden by the settings or shown, the column counts the same.
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        sale_sanad_pish_view* v = open_directly(9);
        ASSERT_NE(v, nullptr);
        ui::item_grid* g = v->SSDBGRID1;
        EXPECT_EQ(g->isColumnHidden(column(g, "takhfif_s")), shown == 0);
        EXPECT_EQ(cell(g, 0, "takhfif_s"), QStringLiteral("1,500"));
        EXPECT_EQ(v->sum_takhfif_s->text(), QStringLiteral("1,500"));
        EXPECT_EQ(v->sum_final->text(), QStringLiteral("98,500"));
        unload_all_forms();
        // Changed only after the forms are unloaded, so the first round sees the column hidden and
        // the second sees it shown.
        db().exec(QStringLiteral("UPDATE sale_setup SET takhfif_s = 1"));
    }
    // The stored 1,000 has to outlast both openings.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT takhfif_s FROM sale_book_radif WHERE serial = 9")).toInt(), 1000);
}

TEST_F(proforma_totals_test, a_committed_line_cell_keeps_its_line_consistent_and_the_totals_wait_for_the_focus) {
    part(QStringLiteral("K"), 1, 12);
    // The three lines start differently: the first has an amount and no price, the second a price
    // that agrees with its amount, and the third a price of 1,000,000 against an amount of 1.
    line fives{1, QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("25")};
    line priced{2, QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("2500")};
    priced.fee = QStringLiteral("2500");
    line large{3, QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("1")};
    large.fee = QStringLiteral("1000000");
    pro_forma(9, {fives, priced, large});
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    // Each case gives the row, the column typed into, the text, the column read and the text
    // expected there. The cases run on the same cells and build on one another, so their order
    // matters: "%50" gives 2 only because the case before it left an amount of 5, and 2.5 goes to
    // the even 2.
    test_support::type_cases(g, {
        // 2.5 to the even 2, whichever side the percent sign stands.
        {0, "takhfif", "%10", "takhfif", "2"},
        {0, "takhfif", "10%", "takhfif", "2"},
        {0, "takhfif_s", "%", "takhfif_s", ""},
        {0, "takhfif", "0", "takhfif", ""},
        {0, "amount", "5", "amount", "5"},
        {0, "takhfif", "%50", "takhfif", "2"},
        // A figure of 0 shows empty.
        {0, "fee", "0", "fee", ""},
        {0, "fee", "0", "amount", ""},
        // A price that is not 0 stays.
        {1, "quantity", "3", "fee", "2,500"},
        {1, "quantity", "3", "amount", "7,500"},
        {1, "amount", "1000", "fee", "333.33"},
        // 2 cartons of 12 at 333.33: 7,999.92 to the whole 8,000.
        {1, "carton", "2", "quantity", "24"},
        {1, "carton", "2", "amount", "8,000"},
        // The amount limit: 999,999,999,999 is written, 1,000,000,000,000 is not.
        {2, "fee", "1", "amount", "1"},
        {2, "quantity", "999999999999", "amount", "999,999,999,999"},
        {2, "fee", "1000000", "amount", ""},
        {2, "quantity", "1000000", "amount", ""},
        // Any other cell only rewrites the quantity plain.
        {2, "description", "x", "quantity", "1000000"},
    });
    // A letter in a number beeps and is not entered; "%" only in the discounts.
    const int before = beeps;
    // The "2" is entered; "a" and "%" are refused with a beep each, which makes the two beeps.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "quantity"), QStringLiteral("2a%")));
    EXPECT_EQ(beeps, before + 2);
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("2"));
    // The labels follow only once the focus leaves, and the current row stays.
    EXPECT_EQ(v->sum_amount->text(), QStringLiteral("2,526"));
    // The last row is made current first, so the check after the totals have run can tell whether
    // the row was kept.
    g->setCurrentCell(2, column(g, "part"));
    leave_grids(v);
    EXPECT_EQ(v->sum_amount->text(), QStringLiteral("8,000"));  // 2 at no price, 8,000 and none
    // 2 in the first row, 24 from the cartons in the second and 1,000,000 in the third.
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("1,000,026.0"));
    EXPECT_EQ(v->sum_takhfif->text(), QStringLiteral("2"));
    EXPECT_EQ(g->currentRow(), 2);
    // Nothing typed is stored.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_book_radif WHERE serial = 9 AND takhfif = 0")), 3);
}

// The stored price is 2,500 and the part's list price 3,000. With fee_edit_pish set, the price
// cell takes no typing, and the new quantity brings in the list price: 3 at 3,000 is 9,000. In the
// test above, without the lock, a price of 2,500 stays when the quantity changes.
TEST_F(proforma_totals_test, with_the_price_locked_a_changed_quantity_takes_the_rules_price) {
    part(QStringLiteral("K"), 1, 0, 3000);
    line priced{1, QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("2500")};
    priced.fee = QStringLiteral("2500");
    pro_forma(9, {priced});
    db().exec(QStringLiteral("INSERT INTO sale_setup (company, fee_edit_pish) VALUES (1, 1)"));
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_FALSE(test_support::type_cell_keys(g, 0, column(g, "fee"), QStringLiteral("1")));
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "quantity"), QStringLiteral("3")));
    EXPECT_EQ(cell(g, 0, "fee"), QStringLiteral("3,000"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("9,000"));
}

TEST_F(proforma_totals_test, a_typed_addition_keeps_its_sign_rule_at_the_next_run_and_a_nameless_row_counts_nowhere) {
    part(QStringLiteral("P2"), 1);
    pro_forma(9, {{1, QStringLiteral("P2"), QStringLiteral("1"), QStringLiteral("100000")}});
    // The percentages are 0, so the amounts in this test are typed or stored, not worked from a
    // base. The arzesh of 2 in the fourth row belongs to neither the ordinary nor the value-added
    // pass.
    addition(9, {QStringLiteral("1"), QStringLiteral("کسر ثابت"), QStringLiteral("0"), 0, 0});
    addition(9, {QStringLiteral("2"), QStringLiteral("اضافه ثابت"), QStringLiteral("0"), 1, 0});
    addition(9, {QStringLiteral("3"), QStringLiteral(" "), QStringLiteral("0"), 1, 0, 0, 0, QStringLiteral("700.4")});
    addition(9, {QStringLiteral("4"), QStringLiteral("ساير"), QStringLiteral("0"), 1, 2, 0, 0, QStringLiteral("300")});
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGrid3;
    ASSERT_EQ(g->data_row_count(), 4);
    // A nameless row and a row of neither pass count in no sum; the
    // nameless row's amount is still shown whole.
    EXPECT_EQ(cell(g, addition_named(g, QString()), "amount"), QStringLiteral("700"));
    EXPECT_EQ(v->sum_sayer->text(), QString());
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("100,000"));
    activate(v);
    // The page is changed before the typing, since a widget on a hidden page cannot take the
    // focus.
    v->SSTab2->setCurrentIndex(1);
    struct typed_case {
        const char* name;
        const char* text;
        const char* shown;
    };
    // The deduction turns a typed 5000 into -5,000, while the addition keeps the minus it was
    // typed with.
    const typed_case cases[] = {{"کسر ثابت", "5000", "-5,000"}, {"اضافه ثابت", "-2000", "-2,000"}};
    for (const typed_case& c : cases)
        ASSERT_TRUE(test_support::type_cell_keys(g, addition_named(g, QString::fromUtf8(c.name)), 0,
                                                 QString::fromLatin1(c.text)));
    leave_grids(v);
    for (const typed_case& c : cases)
        EXPECT_EQ(cell(g, addition_named(g, QString::fromUtf8(c.name)), "amount"), QString::fromLatin1(c.shown))
            << c.text;
    // -5,000 and -2,000 alone: the 700 of the nameless row and the 300 of the fourth stay out.
    // 100,000 - 7,000 leaves 93,000.
    EXPECT_EQ(v->sum_sayer->text(), QStringLiteral("-7,000"));
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("93,000"));
}

TEST_F(proforma_totals_test, an_empty_pro_forma_shows_zero_totals_in_red) {
    // No pro-forma 77 was written, yet the view has to open. The quantity then reads "0.0", while
    // the money sums are empty.
    sale_sanad_pish_view* v = open_directly(77);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("0.0"));
    for (QLabel* l : {v->sum_amount, v->sum_takhfif_s, v->sum_takhfif, v->sum_sayer, v->sum_final})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    EXPECT_EQ(colour_of(v->sum_final), red);
    EXPECT_EQ(colour_of(v->sum_sayer), red);
}

}  // namespace
