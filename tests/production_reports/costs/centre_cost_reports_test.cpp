/*
 * Tests three cost reports and the hub that opens them, working through the real forms. Each test
 * writes cards, ledger vouchers and account assignments to the database, opens a form by name,
 * sets its dates, triggers a calculation and compares grid rows, total labels and printed fields
 * with figures worked out by hand. The order matters: opening a form sets its dates from the cards
 * already stored, so data goes in first and a test's own range is applied after opening. Many of
 * the records exist to be left out, and their amounts are chosen so that counting one would change
 * an expected figure.
 */
#include "production_reports/cost_report_fixture.h"

#include "production_reports/costs/centre_cost_reports.h"
#include "production_reports/hub/report_hub.h"
#include "production_reports/costs/unabsorbed_costs.h"
#include "users/label_rights.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Form names as open() takes them; the hub test pairs the same names with the captions in its
// tree.
const QString kinds = QStringLiteral("tolid_center_expense");
const QString accounts = QStringLiteral("tolid_center_tahlil_expense");
const QString unabsorbed = QStringLiteral("tolid_anheraf_expense");

// Two centres of the company and one centre code the master lacks; the
// accounts 81/1 (operations), 82/1 (overhead), 83/1 (depreciation), 86/1
// (materials) and 90/1 (unabsorbed).
class centre_cost_test : public cost_reports_test {
protected:
    void SetUp() override {
        // The base set-up comes first because the inserts below go through the inherited conn().
        cost_reports_test::SetUp();
        for (const char* c : {"C1", "C2"})
            conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (1, ?, ?)"),
                        {QString::fromLatin1(c), QStringLiteral("مركز ") + QString::fromLatin1(c)});
        // C9 exists only for company 2, while card() writes company 1 throughout, so a card on C9
        // finds no centre of its own company.
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (2, 'C9', 'ديگر')"));
        // The first argument is a ledger group, which is not the kind number on a card line: kind
        // 1 is set against group 7, kind 2 against 8 and kind 3 against 10. A group may hold
        // several accounts, as 12 does.
        finding(7, "81/1");
        finding(8, "82/1");
        finding(10, "83/1");
        finding(6, "86/1");
        finding(12, "90/1");
        finding(12, "91/1");
        // The chart entry supplies the account name that the reports show. An account with a
        // finding but no entry here is a separate case, used further down with 85/1.
        account("81/1", "دستمزد");
        account("82/1", "سربار");
        account("83/1", "استهلاك");
        account("86/1", "مواد");
        account("90/1", "هزينه جذب نشده");
        account("91/1", "هزينه راكد");
    }
    // A card of a centre with expense lines (kind, amount).
    void card(int serial, const char* date, const char* centre, std::initializer_list<std::pair<int, qint64>> lines,
              int final = 1, int batel = 0) {
        // The serial also serves as the tolid number, and it links the header to its expense
        // lines, so it must differ between the cards of a test. An empty list of lines leaves a
        // header alone, which is enough where only the centre or the date matters.
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, center, final, batel) "
                                   "VALUES (?, ?, 1, ?, 'P1', ?, ?, ?)"),
                    {serial, serial, QString::fromLatin1(date), QString::fromLatin1(centre), final, batel});
        for (const auto& [kind, amount] : lines)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_expense (serial, company, no_expense, amount) "
                                       "VALUES (?, 1, ?, ?)"),
                        {serial, kind, amount});
    }
    // Turns each data row into one string with the cells in the order of the given fields, looked
    // up by name, so the grid's own column order does not matter. An empty cell leaves nothing
    // between the bars, as in "50||-50", and so stays distinct from a zero.
    static QStringList rows(const ui::report_form& form, int grid, const QStringList& fields) {
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << g->cell(r, g->column_of(f));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Returns the label text unchanged, so the tests can tell an empty total from "0" and also
    // check the thousands separator.
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
};

// --- standard against ledger per cost kind ----------------------------------------

TEST_F(centre_cost_test, each_kind_sets_the_centres_standard_against_the_kinds_ledger_balance) {
    // Kind 5 gets no row in this report; its 999 would otherwise lift the standard total from 650
    // to 1,649.
    card(1, "1403/01/05", "C1", {{1, 200}, {2, 100}, {5, 999}});
    card(2, "1403/01/06", "C2", {{1, 300}, {3, 50}});
    card(3, "1403/01/07", "C1", {{1, 1000}}, 1, 1);   // void
    card(4, "1403/01/07", "C1", {{1, 1000}}, 0, 0);   // not final
    card(5, "1403/01/07", "C9", {{1, 1000}});          // no such centre here
    card(6, "1403/02/07", "C1", {{1, 1000}});          // out of range
    // These vouchers name no centre. The ledger balance belongs to the kind as a whole, so the
    // same 500 appears against both C1 and C2.
    voucher(1, "1403/01/10", "81/1", 0, 500);          // operations: credit 500
    voucher(2, "1403/01/11", "82/1", 1250, 0);         // overhead: debit 1,250
    voucher(3, "1403/01/12", "81/1", 7000, 0, false);  // not final
    voucher(4, "1403/01/12", "84/1", 7000, 0);         // no kind's account
    voucher(5, "1403/01/12", "83/1", 0, 0);            // depreciation: nothing

    ui::report_form* form = open(kinds);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش تحليلي هزينه هاي مراكز بريز مجموع هزينه & توليد "));
    // Without a settings row the form opens on the last final card's date.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/02/07"));
    // Set after opening, since the form has just put its own date in the fields. The range leaves
    // out card 6 of the second month.
    range(*form, "1403/01/01", "1403/01/31");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // sum_amount is debit minus credit, less the standard: -500 - 200 = -700 for C1, 1,250 - 100 =
    // 1,150 for overhead, 0 - 50 = -50 for depreciation. add_amount shows the balance without its
    // sign, so the credit of 500 reads 500, and a zero balance is left blank.
    EXPECT_EQ(rows(*form, 0, {"moein_name", "center", "center_name", "amount", "add_amount", "sum_amount"}),
              (QStringList{"هزينه هاي عملياتي|C1|مركز C1|200|500|-700", "هزينه هاي عملياتي|C2|مركز C2|300|500|-800",
                           " هزينه هاي سربار|C1|مركز C1|100|1,250|1,150", " هزينه هاي استهلاك|C2|مركز C2|50||-50"}));
    // The totals add up the rows as shown: 200 + 300 + 100 + 50 = 650. The ledger total counts the
    // operations balance once per centre, 500 + 500 + 1,250 = 2,250, and the differences give -700
    // - 800 + 1,150 - 50 = -400.
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("650"));
    EXPECT_EQ(total(*form, "sum_amount_add"), QStringLiteral("2,250"));
    EXPECT_EQ(total(*form, "sum_amount_col"), QStringLiteral("-400"));

    // An empty range: no rows and empty totals; nothing to print.
    range(*form, "1402/01/01", "1402/01/31");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    // The label must go blank, not keep the 650 of the calculation before.
    EXPECT_EQ(total(*form, "sum_amount"), QString());
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(centre_cost_test, the_kinds_print_shows_the_rows_and_their_page_and_report_sums) {
    // Kind 4 has no ledger movement, so its difference is -75. With 250 - 200 = 50 for kind 1 the
    // report sum is -25, while the page sum adds the standards, 200 + 75 = 275.
    card(1, "1403/01/05", "C1", {{1, 200}, {4, 75}});
    voucher(1, "1403/01/10", "81/1", 250, 0);
    ui::report_form* form = open(kinds);
    range(*form, "1403/01/01", "1403/01/31");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_center_expense_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/01/31")});
    EXPECT_EQ(printed(page, QStringLiteral("center_name")), (QStringList{"مركز C1", "مركز C1"}));
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_sum_amount_report"))), QStringList{QStringLiteral("-25")});
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_amount_page"))), QStringList{QStringLiteral("275")});
    EXPECT_FALSE(printed(page, QStringLiteral("PageNum1")).isEmpty());
}

// --- ledger accounts of a centre ----------------------------------------------------

TEST_F(centre_cost_test, the_accounts_of_the_current_centre_follow_the_row) {
    card(1, "1403/01/05", "C1", {});
    card(2, "1402/01/05", "C2", {}, 0, 1);  // any card names its centre
    // 100 - 400 is -300, yet the row is expected to read 300: this report shows the balance
    // without its sign.
    voucher(1, "1403/01/10", "81/1", 100, 400, true, "C1");   // a credit of 300
    voucher(2, "1403/01/11", "86/1", 50, 0, false, "C1");     // not final: counts
    voucher(3, "1403/01/11", "90/1", 50, 0, true, "C1");      // unabsorbed: not an element
    voucher(4, "1403/01/12", "82/1", 70, 0, true, "C2");
    voucher(5, "1403/02/12", "82/1", 70, 0, true, "C1");      // out of range
    // Its voucher of 70 lies in the range and names C1, so only the lack of a chart entry keeps it
    // out; counted, it would make the total 420.
    finding(8, "85/1");  // listed but not in the chart
    voucher(6, "1403/01/12", "85/1", 70, 0, true, "C1");

    ui::report_form* form = open(accounts);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(rows(*form, 0, {"CENTER_CODE", "CENTER_NAME"}), (QStringList{"C1|مركز C1", "C2|مركز C2"}));
    // Opened on the card dates 1403/01/05 (the last final card) both sides.
    EXPECT_EQ(form->grid(1)->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("0"));

    range(*form, "1403/01/01", "1403/01/31");
    // The dates alone recompute nothing; moving to another row does.
    EXPECT_EQ(form->grid(1)->data_row_count(), 0);
    // Row 1 goes first so that the later call for row 0 is a real change of the current row, which
    // is what triggers the calculation.
    form->grid(0)->setCurrentCell(1, 0);
    EXPECT_EQ(rows(*form, 1, {"moein", "moein_name", "amount"}), QStringList{"82/1|سربار|70"});
    form->grid(0)->setCurrentCell(0, 0);
    EXPECT_EQ(rows(*form, 1, {"moein", "moein_name", "amount"}), (QStringList{"81/1|دستمزد|300", "86/1|مواد|50"}));
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("350"));

    // The calculate button does nothing here.
    conn().exec(QStringLiteral("DELETE FROM hasab_sanad_radif"));
    // With the ledger lines deleted, a recalculation would empty the second grid; two rows still
    // standing show that none took place. The print below gives 350 from the same rows, so it does
    // not read the ledger again either.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid(1)->data_row_count(), 2);

    // The print lists the current centre's accounts under its name.
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_center_tahlil_expense_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("Mcenter_name")), QStringList{QStringLiteral("مركز C1")});
    EXPECT_EQ(printed(page, QStringLiteral("moein")), (QStringList{"81/1", "86/1"}));
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_amount_report"))), QStringList{QStringLiteral("350")});
}

TEST_F(centre_cost_test, a_single_centre_is_recomputed_by_a_click_and_no_centre_prints_nothing) {
    ui::report_form* empty = open(accounts);
    EXPECT_EQ(empty->grid(0)->data_row_count(), 0);
    EXPECT_TRUE(layouts(*empty).isEmpty());
    startup::unload_form(empty);
    settle();

    card(1, "1403/01/05", "C1", {});
    ui::report_form* form = open(accounts);
    range(*form, "1403/01/01", "1403/01/31");
    // Entered after the form was opened, so the 900 can only come from a ledger read made by the
    // click.
    voucher(1, "1403/01/10", "81/1", 900, 0, true, "C1");
    // With one centre there is no other row to move to, so clicking the current row has to
    // recalculate. visualItemRect gives viewport coordinates, hence the click is sent to the
    // viewport.
    QTest::mouseClick(form->grid(0)->viewport(), Qt::LeftButton, {},
                      form->grid(0)->visualItemRect(form->grid(0)->item(0, 0)).center());
    EXPECT_EQ(rows(*form, 1, {"moein", "amount"}), QStringList{"81/1|900"});
}

// --- unabsorbed costs ------------------------------------------------------------------

TEST_F(centre_cost_test, the_unabsorbed_accounts_show_their_balance_over_the_fiscal_year_or_a_month) {
    card(1, "1401/11/05", "C1", {});
    card(2, "1402/02/10", "C1", {});
    voucher(1, "1403/03/05", "90/1", 400, 0);
    voucher(2, "1403/12/30", "90/1", 5000, 0);  // after the 29th of Esfand
    voucher(3, "1403/07/15", "91/1", 0, 1200);
    voucher(4, "1403/07/16", "90/1", 300, 0, false);  // not final
    voucher(5, "1401/03/16", "90/1", 7, 0);

    ui::report_form* form = open(unabsorbed);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش هزينه هاي جذب نشده & توليد "));
    EXPECT_FALSE(form->date(QStringLiteral("mdate1"))->isVisible());
    // Only the years come from the cards: 1401 from the first and 1402 from the last. Month and
    // day are fixed, so the end date falls before the card of 1402/02/10.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1401/01/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1402/01/31"));
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("0"));

    // Right after opening, a month spans the card years.
    pick_month(*form, QStringLiteral("خرداد"));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1401/03/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1402/03/31"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // The range is one unbroken span from 1401/03/01 to 1402/03/31, not the third month of each
    // year. Of the vouchers only the 7 of 1401/03/16 lies in it, and 91/1 keeps its row with a
    // zero.
    EXPECT_EQ(rows(*form, 0, {"mandeh", "tolid", "tolid_month", "part_name"}),
              (QStringList{"0|0|7|هزينه جذب نشده", "0|0|0|هزينه راكد"}));

    // Without a month the fiscal year up to the 29th of Esfand.
    startup::unload_form(form);
    settle();
    // A fresh form is needed because the month picked above would still limit the range.
    form = open(unabsorbed);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The calculation itself moves the dates from the card years to the fiscal year 1403, which is
    // why they are checked after the click.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/12/29"));
    // The sign is kept here: the credit on 91/1 shows as -1200. 90/1 stays at 400 because the
    // 5,000 falls one day after the end date and the 300 is not final, so the total is 400 - 1,200
    // = -800.
    EXPECT_EQ(rows(*form, 0, {"mandeh", "tolid", "tolid_month", "part_name"}),
              (QStringList{"0|0|400|هزينه جذب نشده", "0|0|-1200|هزينه راكد"}));
    EXPECT_EQ(total(*form, "sum_tolid_month"), QStringLiteral("-800"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QString());
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("0"));

    // Then a month keeps the fiscal year; typed keys are dropped.
    pick_month(*form, QStringLiteral("مهر"));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/07/01"));
    // The seventh month of the Persian calendar has 30 days, the third has 31, so the end date
    // follows the month picked.
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/07/30"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Only the 1,200 credit counts in this month; the voucher of 300 a day later is not final and
    // would have made it -900.
    EXPECT_EQ(total(*form, "sum_tolid_month"), QStringLiteral("-1,200"));
    QTest::keyClicks(form->list(QStringLiteral("mah")), QStringLiteral("a"));
    EXPECT_EQ(form->list(QStringLiteral("mah"))->currentText(), QStringLiteral("مهر"));
    // No print layout.
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(centre_cost_test, without_cards_or_accounts_the_unabsorbed_report_stays_empty) {
    // The accounts stay in the chart, but with no finding the report has none to list.
    conn().exec(QStringLiteral("DELETE FROM hasab_finding"));
    ui::report_form* form = open(unabsorbed);
    // No card fixes a year in this test, so only the part after the year is compared.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text().mid(4), QStringLiteral("/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_tolid_month"), QString());
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("0"));
}

// --- the report hub -----------------------------------------------------------------

TEST_F(centre_cost_test, the_hub_opens_each_cost_report_only_under_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const std::pair<const char*, const char*> reports[] = {
        {"گزارش تسهيم", "tolid_sahim"},
        {"كنترل تسهيم", "tolid_sahim_control"},
        {"هزينه هاي جذب نشده", "tolid_anheraf_expense"},
        {"تحليلي هزينه هاي توليد در مراكز بريز مجموع هزينه ها", "tolid_center_expense"},
        {"تحليلي هزينه هاي توليد در مراكز بريز حسابها", "tolid_center_tahlil_expense"},
    };
    for (const auto& [caption, form] : reports) {
        SCOPED_TRACE(form);
        // Without the recursive flag findItems would look at top-level nodes only.
        const auto found = hub->TreeView1->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        // Emptied for each report so that the count of one message below belongs to this click
        // alone.
        shown.clear();
        hub->node_clicked(found.first());
        // The refusal is checked before this report's own right is granted. Earlier rounds have
        // already granted theirs, so this also shows that a right to one report does not open the
        // next.
        EXPECT_EQ(startup::loaded_form(QString::fromLatin1(form)), nullptr);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.value(0).endsWith(users::no_form_access_text.trimmed())) << shown.value(0).toStdString();
        // The right is granted by the caption in the tree, not by the form name, so the two
        // columns of the table above must stay matched.
        grant(7, QString::fromUtf8(caption));
        hub->node_clicked(found.first());
        EXPECT_NE(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(form)), nullptr);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
