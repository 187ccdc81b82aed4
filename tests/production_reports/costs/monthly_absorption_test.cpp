/*
 * Two monthly comparisons of expense vouchers run here from the database to the grid, the year
 * label and the printed page: one has a row per kind of cost, the other a row per account. SetUp
 * ties accounts to finding purposes and adds the centres and the project, so a test only has to
 * add vouchers and calculate. The tests click m_calc again after adding a voucher or changing a
 * filter, and a filter once chosen stays in force for the later steps of the same test. The last
 * test covers the hub's rights for both forms.
 */
#include "production_reports/cost_report_fixture.h"

#include <QLabel>

namespace {

// Both names serve three uses: opening the form, checking the hub's right and, with _rep added,
// finding the print layout.
const QString kinds = QStringLiteral("tolid_scale_expense");
const QString accounts = QStringLiteral("tolid_scale_expense_riz");

// The accounts 81/1 (operations), 82/1 (overhead and, twice listed, other
// costs), 86/1 (materials), 85/1 (listed under operations, missing from the
// chart) and 90/1 (unabsorbed); the production centre C1, the service
// centre C2 and the project J1.
class monthly_absorption_test : public cost_reports_test {
protected:
    void SetUp() override {
        cost_reports_test::SetUp();
        finding(7, "81/1");
        finding(8, "82/1");
        // One account under two purposes makes a voucher count in two kinds: the 1,200 of the
        // first test shows under overhead and under other costs, while the report by accounts
        // lists 82/1 once.
        finding(11, "82/1");
        finding(6, "86/1");
        finding(7, "85/1");
        finding(12, "90/1");
        account("81/1", "دستمزد");
        account("82/1", "سربار");
        account("86/1", "مواد");
        account("90/1", "جذب نشده");
        // The no column decides what center_list offers: C1 with 3 is a choice, C2 with 4 is not.
        // Lines of C2 still count as long as no centre is chosen.
        for (const auto& [code, no] : {std::pair{"C1", 3}, std::pair{"C2", 4}}) {
            conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (1, ?, ?)"),
                        {QString::fromLatin1(code), QStringLiteral("مركز ") + QString::fromLatin1(code)});
            conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (1, ?, ?)"),
                        {QString::fromLatin1(code), no});
        }
        conn().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name) VALUES (1, 'J1', 'پروژه يك')"));
    }
    // The voucher must be inserted first, as the project is then set on its line by an update. The
    // update matches on the serial alone, so the serial must not be shared with another voucher of
    // the test.
    void project_line(int serial, const char* date, const char* account, qint64 debit) {
        voucher(serial, date, account, debit, 0);
        conn().exec(QStringLiteral("UPDATE hasab_sanad_radif SET projeh = 'J1' WHERE serial = ?"), {serial});
    }
    // The text must be one the list holds: otherwise findText gives -1, and setCurrentIndex(-1)
    // leaves the box with no selection instead of failing here.
    static void choose(ui::report_form& form, const char* list, const QString& text) {
        QComboBox* box = form.list(QString::fromLatin1(list));
        box->setCurrentIndex(box->findText(text));
    }
    // The label shows the year's figure of the current row, so the row is made current before the
    // text is read. This moves the grid's selection as a side effect.
    static QString year_label(ui::report_form& form, int row) {
        form.grid()->setCurrentCell(row, 0);
        return form.findChild<QLabel*>(QStringLiteral("sum_quantity"))->text();
    }
};

// The months the first test's vouchers touch, and month7 to show that a line dated the 31st of a
// 30-day month stays out of it.
const QStringList month_fields{"name", "month1", "month2", "month6", "month7"};

TEST_F(monthly_absorption_test, each_kind_shows_its_months_absolute_net_and_the_years_signed_net) {
    // The lines of 81/1 make row 0: month1 is 0 - 500, shown as 500, and month2 is 300. The year
    // keeps its sign and takes in the 50 of no month: -500 + 300 + 50 = -150.
    voucher(1, "1403/01/10", "81/1", 0, 500, true, "C1");
    voucher(2, "1403/02/05", "81/1", 300, 0, true, "C2");
    voucher(3, "1403/07/31", "81/1", 50, 0);       // in no month: the year only
    voucher(4, "1403/06/31", "82/1", 1200, 0);     // شهريور; overhead and other
    voucher(5, "1403/01/11", "81/1", 7000, 0, false);  // not final
    voucher(6, "1403/01/11", "90/1", 7000, 0);     // no kind's account

    ui::report_form* form = calculated(kinds);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مقايسه ماهيانه جذب هزينه ها & توليد "));
    // All six kinds keep their row even without a voucher, so the row numbers used below are
    // fixed: 0 operations, 1 overhead, 2 depreciation.
    EXPECT_EQ(grid_rows(*form, month_fields),
              (QStringList{"هزينه هاي عملياتي|500|300||", "هزينه هاي سربار|||1,200|", "هزينه هاي استهلاك||||",
                           "هزينه هاي ساير|||1,200|", "هزينه هاي مالي و اداري||||", "هزينه مواد||||"}));
    EXPECT_EQ(year_label(*form, 0), QStringLiteral("-150"));
    EXPECT_EQ(year_label(*form, 2), QString());  // no line at all
    // The year's figure kept beside the months is grouped as they are (a
    // line of no centre: the narrowing below leaves it out).
    voucher(7, "1403/03/10", "82/1", 2500000, 0);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    const int year = form->grid()->column_of(QStringLiteral("sum_end"));
    EXPECT_EQ(form->grid()->cell(1, form->grid()->column_of(QStringLiteral("month3"))), QStringLiteral("2,500,000"));
    // The 1,200 of month6 and the new 2,500,000 of month3.
    EXPECT_EQ(form->grid()->cell(1, year), QStringLiteral("2,501,200"));
    EXPECT_EQ(form->grid()->cell(0, year), QStringLiteral("-150"));
    EXPECT_EQ(year_label(*form, 1), QStringLiteral("2,501,200"));

    // A production centre narrows to its lines; the service centre is no choice.
    choose(*form, "center_list", QStringLiteral("مركز C1"));
    EXPECT_EQ(form->list(QStringLiteral("center_list"))->findText(QStringLiteral("مركز C2")), -1);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Only the first voucher is at C1: the 300 of C2 and the 50 without a centre drop out, which
    // leaves 500 in month1 and -500 for the year.
    EXPECT_EQ(grid_rows(*form, month_fields).value(0), QStringLiteral("هزينه هاي عملياتي|500|||"));
    EXPECT_EQ(year_label(*form, 0), QStringLiteral("-500"));

    const report::rendered_document* doc = print_form(*form, kinds + QStringLiteral("_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("Mcenter_list")), QStringList{QStringLiteral("مركز C1")});
    EXPECT_EQ(printed(page, QStringLiteral("Mprojeh_list")), QStringList{QStringLiteral("تمامي پروژه ها")});
    // Kinds without figures print too. The total of month1 is 500 because the print follows the
    // centre chosen above.
    EXPECT_EQ(printed(page, QStringLiteral("radif")).size(), 6);
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_month1_report"))), QStringList{QStringLiteral("500")});
    EXPECT_FALSE(printed(page, QStringLiteral("PageNum1")).isEmpty());
}

TEST_F(monthly_absorption_test, the_accounts_of_all_kinds_list_once_each_by_number) {
    voucher(1, "1403/08/10", "82/1", 0, 1250);
    voucher(2, "1403/03/10", "81/1", 40, 0);
    voucher(3, "1403/03/11", "85/1", 40, 0);       // not in the chart: no row
    voucher(4, "1403/09/30", "86/1", 10, 0, true, "C2");
    voucher(5, "1403/01/11", "90/1", 70, 0);       // unabsorbed: not a kind

    ui::report_form* form = calculated(accounts);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مقايسه ماهيانه جذب هزينه ها بريز حسابها & توليد "));
    // Rows come in order of account number, not of voucher. An account needs a line to get a row,
    // unlike the kinds of the other report.
    EXPECT_EQ(grid_rows(*form, {"number", "moein_name", "month3", "month8", "month9"}),
              (QStringList{"81/1|دستمزد|40||", "82/1|سربار||1,250|", "86/1|مواد|||10"}));
    // A credit of 1,250 shows without sign in month8 but negative in the year's label, which has
    // one decimal place in this report.
    EXPECT_EQ(year_label(*form, 1), QStringLiteral("-1,250.0"));

    // A project narrows to its lines, whatever their centre.
    project_line(6, "1403/03/12", "81/1", 5);
    choose(*form, "projeh_list", QStringLiteral("پروژه يك"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // The 40 that voucher 2 put in month3 has no project, so 5 is left rather than 45, and the
    // accounts without a line of J1 lose their rows.
    EXPECT_EQ(grid_rows(*form, {"number", "month3"}), QStringList{QStringLiteral("81/1|5")});

    const report::rendered_document* doc = print_form(*form, accounts + QStringLiteral("_rep"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("number")), QStringList{QStringLiteral("81/1")});
    EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("Mprojeh_list")), QStringList{QStringLiteral("پروژه يك")});

    // Nothing selected: an empty grid and nothing to print.
    choose(*form, "center_list", QStringLiteral("مركز C1"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(monthly_absorption_test, the_hub_opens_both_comparisons_only_under_their_rights) {
    expect_hub_right(QStringLiteral("مقايسه ماهيانه جذب هزينه هاي توليد بريز مجموع هزينه ها"), kinds);
    expect_hub_right(QStringLiteral("مقايسه ماهيانه جذب هزينه هاي توليد بريز حسابها"), accounts);
}

}  // namespace
