/*
 * Checks the accounting dashboard against rows the tests write themselves, partly through the
 * window and partly by calling the figure functions of va directly on a connection. The fixture's
 * helpers turn short calls into partner, invoice and allocation rows, on the test database or on a
 * connection passed in. open_filling shows the form and returns while its panels are still being
 * read, wait_filled runs the event loop until filling() turns false, and open joins the two. Rows
 * and login state have to stand before the window opens, because the panels are read then or on a
 * change of company. Grid rows are compared as one text joined with bars, and notices through the
 * list shown.
 */
#include "viewer_fixture.h"

#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "viewers/accounting/dashboard.h"
#include "viewers/accounting/dashboard_figures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

using viewers::accounting::hasab_dashbord;
namespace va = viewers::accounting;

namespace {

// The captions of a window that do not show whole at its present size: a
// label, a check box or a frame title narrower than its text, on every page
// of its tab sets (each brought forward in turn, as a user looks at it).
QStringList cut_captions(QWidget* window) {
    QStringList cut;
    // Events run before measuring so that a page just brought forward has been laid out. Hidden
    // widgets are skipped, which is why each tab page needs a pass of its own. Entries read
    // objectName:text, so a failing test names the control.
    const auto check = [&cut, window] {
        QApplication::processEvents();
        // A wrapping label may rightly be narrower than its text on one line, so wordWrap takes it
        // out. Otherwise the hint is the width the text wants: a label that wants 120 pixels and
        // has 100 goes into the list.
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap() && l->sizeHint().width() > l->width())
                cut << l->objectName() + QLatin1Char(':') + l->text();
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty() && b->sizeHint().width() > b->width())
                cut << b->objectName() + QLatin1Char(':') + b->text();
        // A group box is measured by minimumSizeHint, because Qt works the width of the title into
        // that hint.
        for (const QGroupBox* g : window->findChildren<QGroupBox*>())
            if (g->isVisible() && !g->title().isEmpty() && g->minimumSizeHint().width() > g->width())
                cut << g->objectName() + QLatin1Char(':') + g->title();
    };
    // This pass covers a window without tab sets and the pages already in front; the loop repeats
    // the check page by page.
    check();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check();
        }
        // The page that was in front comes back, so the next tab set is measured, and the window
        // handed back, as it was found.
        tabs->setCurrentIndex(was);
    }
    // A caption outside the tab pages is visible on each pass and is added each time; one entry
    // per caption is enough.
    cut.removeDuplicates();
    return cut;
}

// The rows the helpers write refer to each other by value: an invoice names its partner by
// file_person.serial, while an allocation names a sale by its factor (forosh) and a purchase by
// its serial (kharid). A test that mixes the two up allocates to nothing and sees the full
// balance.
class dashboard_test : public viewer_test {
protected:
    void SetUp() override {
        // The base setup comes first, because the inserts below go through the fixture's db().
        viewer_test::SetUp();
        // A year whose next one no other test holds and the server has not:
        // the next year's figures come only from what a test makes there.
        startup::login_state_mut().fiscal_year = QString::number(test_support::reserved_years(2));
        // P1 serves as the customer and P2 as the supplier in the balance tests. A partner without
        // an open invoice shows in neither balance grid, so tests that need neither are not
        // disturbed by them.
        partner(QStringLiteral("P1"), QStringLiteral("رضايي"), QStringLiteral("علي"));
        partner(QStringLiteral("P2"), QStringLiteral("كريمي"), QStringLiteral("حسن"));
    }
    // The serial is the key that invoices and cheques carry in their person column. Company
    // defaults to 1; the tests that change company pass 2, as the balances are read per company.
    void partner(const QString& serial, const QString& family, const QString& name, int company = 1) {
        db().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, company) "
                                 "VALUES (?, ?, ?, '', 1, ?)"),
                  {serial, family, name, company});
    }
    // An invoice head: kind, serial, factor, partner, amount with tax, date.
    void invoice(int kind, qint64 serial, const QString& factor, const QString& person, const QString& amount,
                 const QString& date = QStringLiteral("1403/01/10"), int company = 1, int money_ok = 0,
                 const QString& taxid = QString(), db::connection* on = nullptr) {
        (on ? *on : db()).exec(
            QStringLiteral("INSERT INTO sale_book (serial, no_sanad, factor, person, sum_amount_f, sum_amount, ") +
                db::identifier(QStringLiteral("date")) +
                QStringLiteral(", final, batel, money_ok, taxid, company) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?)"),
            {serial, kind, factor, person, amount, amount, date, money_ok, taxid, company});
    }
    // A cash or cheque document and its allocation to an invoice.
    void allocation(qint64 serial, int kind, int situation, const QString& amount, const QString& forosh, qint64 kharid,
                    int vagozar = 0, int year = 0, int no_kharid_forosh = 0,
                    const QString& date = QStringLiteral("1403/01/15"), db::connection* on = nullptr) {
        // Without a connection the rows go to the fixture's own; a test passes another one to play
        // the part of the next year's database.
        db::connection& c = on ? *on : db();
        // The head carries the date, the situation and the final and void marks, so it decides
        // whether the allocation counts. The key of serial, no_sanad and 'C' is repeated in the
        // allocation row below and ties the two together.
        c.exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, check_hasab, situation, batel, final, ") +
                   db::identifier(QStringLiteral("date")) + QStringLiteral(", company) VALUES (?, ?, 'C', ?, 0, '1', ?, 1)"),
               {serial, kind, situation, date});
        // One of forosh and kharid is filled and the other left blank or 0: "F1" with 0 pays a
        // sale, a blank with 3 pays the purchase of serial 3. vagozar 1 turns the amount round, so
        // that it raises the balance; year -1 points at an invoice of the year before.
        c.exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, number_check, amount, ") +
                   db::identifier(QStringLiteral("year")) +
                   QStringLiteral(", no_kharid_forosh, vagozar, forosh, kharid, company) VALUES (?, ?, 'C', ?, ?, ?, ?, ?, ?, 1)"),
               {serial, kind, amount, year, no_kharid_forosh, vagozar, forosh, kharid});
    }
    // The dashboard as its button opens it, its panels still being read.
    hasab_dashbord* open_filling() {
        // Nothing here waits for the panels, so a test can look at the window in the middle of its
        // fill. The result is null if the form did not load, and callers check for that before
        // using it.
        startup::show_form(QStringLiteral("hasab_dashbord"));
        return startup::loaded_form_as<hasab_dashbord>(QStringLiteral("hasab_dashbord"));
    }
    // The window's events run until every panel is in.
    static void wait_filled(hasab_dashbord* d) {
        // The fill moves on only while events run, hence the short qWait instead of a plain sleep.
        // The limit of 20,000 ms keeps a fill that never ends from hanging the run.
        for (QDeadlineTimer limit(20000); d->filling() && !limit.hasExpired();)
            QTest::qWait(2);
        // An ASSERT needs a function returning void and leaves only that function. On a timeout
        // the failure is recorded here, and open() still hands the window to the test.
        ASSERT_FALSE(d->filling());
    }
    hasab_dashbord* open() {
        hasab_dashbord* d = open_filling();
        // A null window skips the wait, so the test's own ASSERT_NE reports it rather than a crash
        // in filling().
        if (d)
            wait_filled(d);
        return d;
    }
    // Cells are joined in column order, so an expected text fixes the order of the columns as well
    // as their values: "600|1,000|..." is the balance, then the invoice total, then the name.
    static QString row_text(const ui::item_grid* g, int row) { return g->data_rows().at(std::size_t(row)).join(u'|'); }
};

// Kind 1 invoices make a customer's balance and kind 2 a supplier's. The sums are 1,000 - 400 =
// 600 for P1 and 1,000 - 300 = 700 for P2.
TEST_F(dashboard_test, customer_and_supplier_balances_net_their_open_invoices_against_allocations) {
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("1000"));
    allocation(5, 3, 3, QStringLiteral("400"), QStringLiteral("F1"), 0);  // a cashed cheque received
    // Serial 3 is what the payment below names in kharid; the factor K1 plays no part in that
    // match.
    invoice(2, 3, QStringLiteral("K1"), QStringLiteral("P2"), QStringLiteral("1000"));
    allocation(6, 2, 0, QStringLiteral("300"), QString(), 3);  // a cash payment
    // Dated after the login: counts nowhere.
    invoice(1, 2, QStringLiteral("F2"), QStringLiteral("P1"), QStringLiteral("5000"), QStringLiteral("1403/02/02"));
    // One day past the cut-off of 1403/02/01. If this receipt counted, P1 would stand at 550; if
    // the invoice above it counted, at 5,600.
    allocation(7, 1, 0, QStringLiteral("50"), QStringLiteral("F1"), 0, 0, 0, 0, QStringLiteral("1403/02/02"));
    // Paid: its partner does not appear.
    partner(QStringLiteral("P3"), QStringLiteral("زماني"), QStringLiteral("رضا"));
    // The last argument sets money_ok, which alone takes the 900 out of the open invoices although
    // nothing is allocated to it.
    invoice(1, 4, QStringLiteral("F4"), QStringLiteral("P3"), QStringLiteral("900"), QStringLiteral("1403/01/10"), 1, 1);

    hasab_dashbord* d = open();
    ASSERT_NE(d, nullptr);
    // The form has to sit in a sub-window of the main window's MDI area, not float as a window of
    // its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(d->parentWidget()), nullptr);
    ASSERT_EQ(d->SSDBGrid5->data_row_count(), 1);
    EXPECT_EQ(row_text(d->SSDBGrid5, 0), QStringLiteral("600|1,000|رضايي علي "));
    ASSERT_EQ(d->SSDBGrid6->data_row_count(), 1);
    EXPECT_EQ(row_text(d->SSDBGrid6, 0), QStringLiteral("700|1,000|كريمي حسن "));

    // A received cheque handed on to the customer (situation 7, vagozar 1).
    allocation(8, 3, 7, QStringLiteral("200"), QStringLiteral("F1"), 0, 1);
    // The figures are read straight from the database, as the open window does not follow new rows
    // by itself. The handed-on cheque adds back its amount: 1,000 - 400 + 200 = 800. The last
    // argument picks customers when true and suppliers when false.
    const auto customers = va::partner_balances(db(), nullptr, 1, QStringLiteral("1403/02/01"), true);
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0].sum_mandeh, db::decimal(800));
}

TEST_F(dashboard_test, returns_and_the_next_years_allocations_lower_a_balance) {
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("1000"));
    // Returns are stored as negative amounts, and sum_return gives them back as positive: -100
    // here becomes 100 and lowers the balance from 1,000 to 900.
    invoice(7, 2, QStringLiteral("R1"), QStringLiteral("P1"), QStringLiteral("-100"));
    // An open return, and a receipt allocated to it.
    invoice(2, 3, QStringLiteral("K1"), QStringLiteral("P2"), QStringLiteral("1000"));
    invoice(8, 4, QStringLiteral("R2"), QStringLiteral("P2"), QStringLiteral("-150"));
    // A null second connection means there is no next year to read, so the balance rests on this
    // year's rows alone.
    const auto alone = va::partner_balances(db(), nullptr, 1, QStringLiteral("1403/02/01"), true);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].sum_return, db::decimal(100));
    EXPECT_EQ(alone[0].sum_mandeh, db::decimal(900));
    const auto suppliers = va::partner_balances(db(), nullptr, 1, QStringLiteral("1403/02/01"), false);
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0].sum_mandeh, db::decimal(850));

    // The next year's rows (here on a second connection of a database that
    // holds them): a receipt of year -1 against this year's invoice, dated
    // whenever, and a return of the invoice.
    std::unique_ptr<db::connection> next = second_connection();
    // The second connection sees the same tables, so these rows could be met once as this year's
    // and once as the next year's. They must count once: sum_res is 250 and not 500. The kind 5
    // return carries the factor F1 of the invoice it takes back.
    allocation(20, 1, 0, QStringLiteral("250"), QStringLiteral("F1"), 0, 0, -1, 0, QStringLiteral("1404/03/01"), next.get());
    invoice(5, 21, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("-50"), QStringLiteral("1404/03/01"), 1, 0,
            QString(), next.get());
    const auto with_next = va::partner_balances(db(), next.get(), 1, QStringLiteral("1403/02/01"), true);
    ASSERT_EQ(with_next.size(), 1u);
    EXPECT_EQ(with_next[0].sum_res, db::decimal(250));
    EXPECT_EQ(with_next[0].sum_return, db::decimal(150));
    // Both years together: 1,000 less returns of 100 + 50 less the receipt of 250 leaves 600.
    EXPECT_EQ(with_next[0].sum_mandeh, db::decimal(600));
}

// open_next_year answers null, not an error, when it cannot go on, and partner_balances accepts
// that null as its second connection. A caller can therefore pass the result along unchecked.
TEST_F(dashboard_test, the_next_year_is_reached_only_from_a_four_digit_year_whose_next_database_exists) {
    // The first text has four characters but not four digits; the second starts with a good year
    // and carries on. Both must be turned down, since the year goes into a database name.
    EXPECT_EQ(va::open_next_year(db(), QStringLiteral("14x3")), nullptr);
    EXPECT_EQ(va::open_next_year(db(), QStringLiteral("1403; drop")), nullptr);
    // The held years: the second has no database until the test makes it.
    const QString year = startup::login_state().fiscal_year;
    const QString name = db::year_database_name(year.toInt() + 1);
    // A well-formed year whose next database does not exist gives null too. This has to be asked
    // before the database is created below.
    EXPECT_EQ(va::open_next_year(db(), year), nullptr);
    // Drops the database when the test's scope ends, also when an ASSERT leaves the test early, so
    // the reserved year is free of it again. It keeps a reference to the fixture's connection,
    // which outlives the test body.
    struct dropped_at_end {
        db::connection& admin;
        QString name;
        ~dropped_at_end() { admin.drop_database(name); }
    } made{db(), name};
    db().create_database(name);
    // next is declared after made and so is destroyed before it: the connection to the new
    // database is closed by the time that database is dropped.
    std::unique_ptr<db::connection> next = va::open_next_year(db(), year);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->database_name(), name);
}

TEST_F(dashboard_test, detail_accounts_invoices_totals_banks_and_payroll) {
    // Account 5002 belongs to no person (person '0'). It has an entry below but gets no row in the
    // grid, which is why one row is expected there.
    db().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, number5, name, level_hasab, person) VALUES "
                             "(1, '5001', '5001', 'حساب رضايي', 5, 'P1'), (1, '5002', '5002', 'بدون شخص', 5, '0')"));
    // Voucher 2 is not final, so its debit of 99 on account 5001 must stay out: the debit total is
    // 700 and not 799.
    db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, paygir, company, final) VALUES (1, 1, 1, '1'), (2, 2, 1, '0')"));
    db().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, company, radif, number5, debit, credit) VALUES "
                             "(1, 1, 1, '5001', 700, 0), (1, 1, 2, '5001', 0, 1000), (1, 1, 3, '5002', 5, 0), "
                             "(2, 1, 1, '5001', 99, 0)"));
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("1200"));
    // The tax id TX1 is what makes F2 show as sent, and F1 without one as not sent. F2 is also
    // marked paid, yet it still counts in the sales total: 1,200 + 300 = 1,500.
    invoice(1, 2, QStringLiteral("F2"), QStringLiteral("P1"), QStringLiteral("300"), QStringLiteral("1403/01/11"), 1, 1,
            QStringLiteral("TX1"));
    invoice(5, 3, QStringLiteral("R1"), QStringLiteral("P1"), QStringLiteral("-250"));
    db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, first_inventory, company) VALUES "
                             "('1', 'ملت', 'مركزي', '123', 1000, 1)"));
    // Receipts add and payments subtract: 1,000 + 500 - 200 = 1,300. The receipt of 900 is dated
    // 1403/03/01, after the cut-off; with it the account would read 2,200.
    db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, bank, money_res, money_pay, batel, final, ") +
              db::identifier(QStringLiteral("date")) +
              QStringLiteral(", company) VALUES (1, 1, '1', 500, 0, 0, '1', '1403/01/05', 1), "
                             "(2, 2, '1', 0, 200, 0, '1', '1403/01/06', 1), (3, 1, '1', 900, 0, 0, '1', '1403/03/01', 1)"));
    // Two months of one person with the same amounts. Each month carries insurance of 23 + 7 = 30,
    // so the yearly figure checked below is 60.
    db().exec(QStringLiteral("INSERT INTO person_hogog (company, mah_number, person, sum_maliat, bimeh23, bimeh7, "
                             "sum_add_work, sum_adding, khales) VALUES (1, 1, 'E1', 10, 23, 7, 5, 4, 100), "
                             "(1, 2, 'E1', 10, 23, 7, 5, 4, 100)"));

    hasab_dashbord* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->SSDBGrid10->data_row_count(), 1);
    // Credit 1,000 exceeds debit 700 by 300. The difference stands in the first column and the
    // second stays blank, so the side can be told from the column alone.
    EXPECT_EQ(row_text(d->SSDBGrid10, 0), QStringLiteral("300||1,000|700|حساب رضايي|5001"));
    ASSERT_EQ(d->SSDBGrid7->data_row_count(), 2);
    EXPECT_EQ(row_text(d->SSDBGrid7, 0), QStringLiteral("300|ارسال شده|F2"));
    EXPECT_EQ(row_text(d->SSDBGrid7, 1), QStringLiteral("1,200|ارسال نشده|F1"));
    EXPECT_EQ(d->sale_final->text(), QStringLiteral("1,500"));
    // The return is stored as -250 and shown without its sign. The purchase total next to it is
    // blank, not 0, because there is no purchase.
    EXPECT_EQ(d->sale_return_final->text(), QStringLiteral("250"));
    EXPECT_EQ(d->kharid_final->text(), QString());
    // The bank: 1,000 at the start, 500 in, 200 out; a later receipt counts not.
    ASSERT_EQ(d->SSDBGrid1->data_row_count(), 3);
    EXPECT_EQ(row_text(d->SSDBGrid1, 0), QStringLiteral("1,300|ملت,مركزي,123"));
    EXPECT_EQ(row_text(d->SSDBGrid1, 2), QStringLiteral("1,300|جمع کل"));
    EXPECT_EQ(row_text(d->SSDBGrid4, 0), QStringLiteral("2|تعداد کل پرسنل"));
    EXPECT_EQ(row_text(d->SSDBGrid4, 3), QStringLiteral("60| کل بيمه پرداختي 30 درصد"));
    // There is a row for each month whether it has payroll or not, at the month's number less one:
    // row 1 is month 2 with its figures, row 5 is month 6 and shows zeros.
    ASSERT_EQ(d->SSDBGrid14->data_row_count(), 12);
    EXPECT_EQ(row_text(d->SSDBGrid14, 1), QStringLiteral("4|5|23|30|10|100|1|ارديبهشت"));
    EXPECT_EQ(row_text(d->SSDBGrid14, 5), QStringLiteral("0|0|0|0|0|0|0|شهريور"));

    // The tabs name themselves in the tip; a panel enlarges on a click.
    d->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(d->SSTab1->toolTip(), QStringLiteral("پرسنلي و حقوق دستمزد"));
    // The click goes to the viewport because that is the widget of a Qt item view that receives
    // the mouse. The first click hides the neighbouring grid on the page, the second brings it
    // back.
    QTest::mouseClick(d->SSDBGrid4->viewport(), Qt::LeftButton);
    EXPECT_TRUE(d->enlarged(d->SSDBGrid4));
    // isVisibleTo(d) asks whether the grid would show within the form. Tab 3 must be in front for
    // that, as a tab set hides its other pages.
    EXPECT_FALSE(d->SSDBGrid14->isVisibleTo(d));
    QTest::mouseClick(d->SSDBGrid4->viewport(), Qt::LeftButton);
    EXPECT_FALSE(d->enlarged(d->SSDBGrid4));
    EXPECT_TRUE(d->SSDBGrid14->isVisibleTo(d));
}

TEST_F(dashboard_test, cheques_still_to_be_cashed_or_still_out_list_newest_first_with_their_partners_name) {
    // Each row that must be left out differs from the kept ones in a single condition: situation,
    // void mark, final mark, company, vosol or kind. A lost condition in the queries therefore
    // lets in one row whose amount tells which it was.
    const struct {
        int serial, kind, situation, batel;
        const char* final;
        int vosol;
        const char* person;
        int received, paid;
        const char* due;
        int company;
    } documents[] = {
        {10, 3, 1, 0, "1", 0, "P1", 1500, 0, "1403/05/01", 1},    // received, not cashed
        {11, 3, 2, 0, "1", 0, "P2", 2500000, 0, "1403/06/01", 1}, // received, at the bank
        {9, 3, 2, 0, "1", 0, "P1", 700, 0, "1403/04/01", 1},
        {15, 3, 1, 0, "1", 0, "P404", 40, 0, "1403/07/01", 1},    // a partner the book has not
        {12, 3, 3, 0, "1", 0, "P1", 99, 0, "1403/05/02", 1},      // cashed
        {13, 3, 1, 1, "1", 0, "P1", 98, 0, "1403/05/03", 1},      // void
        {14, 3, 1, 0, "0", 0, "P1", 97, 0, "1403/05/04", 1},      // not final
        {16, 3, 1, 0, "1", 0, "P1", 96, 0, "1403/05/05", 2},      // another company's
        {20, 4, 0, 0, "1", 0, "P2", 0, 800, "1403/08/01", 1},     // paid, still out
        {24, 4, 0, 0, "1", 0, "P1", 0, 90, "1403/08/02", 1},
        {21, 4, 0, 0, "1", 1, "P1", 0, 95, "1403/08/03", 1},      // cashed by the payee
        {22, 4, 3, 0, "1", 0, "P1", 0, 94, "1403/08/04", 1},
        {23, 2, 0, 0, "1", 0, "P1", 0, 93, "1403/08/05", 1},      // cash, no cheque
    };
    // The document date and radif are the same for all rows and only resead_date varies, so the
    // expected order can come from nothing but the due date. Serial 9 is inserted after 11 and is
    // still listed last.
    for (const auto& d : documents)
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, situation, batel, final, vosol, person, "
                                 "money_res, money_pay, resead_date, radif, ") +
                      db::identifier(QStringLiteral("date")) +
                      QStringLiteral(", company) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '1403/01/05', ?)"),
                  {d.serial, d.kind, d.situation, d.batel, QString::fromLatin1(d.final), d.vosol,
                   QString::fromLatin1(d.person), d.received, d.paid, QString::fromLatin1(d.due), d.company});
    auto joined = [](const std::vector<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.join(u'|');
        return out;
    };
    // P404 has no row in file_person. The cheque must stay in the list with a blank name; a join
    // that insists on the partner would lose it.
    EXPECT_EQ(joined(va::received_cheques(db(), 1)),
              QStringList({QStringLiteral("40|1403/07/01|"), QStringLiteral("2,500,000|1403/06/01|كريمي حسن"),
                           QStringLiteral("1,500|1403/05/01|رضايي علي"), QStringLiteral("700|1403/04/01|رضايي علي")}));
    EXPECT_EQ(joined(va::paid_cheques(db(), 1)),
              QStringList({QStringLiteral("90|1403/08/02|رضايي علي"), QStringLiteral("800|1403/08/01|كريمي حسن")}));
}

// Calls bank_balances without the window to pin down which documents belong to which account, the
// order of the accounts and the closing rows.
TEST_F(dashboard_test, each_bank_account_balances_its_own_documents_to_the_cut_off) {
    // The accounts are inserted in the order 3, 1, 2 and are expected by serial. Company 2 also
    // has an account 1, so matching on the serial alone would mix the two companies.
    db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, first_inventory, company) VALUES "
                             "(3, 'صادرات', 'سه', '3', 0, 1), (1, 'ملت', 'يك', '1', 1000, 1), "
                             "(2, 'صندوق', '', '', 50, 1), (1, 'ديگر', '', '', 7, 2)"));
    // Account 1 takes its four valid documents: 1,000 + 500 + 300 - 200 - 100 = 1,500. The void
    // 9,000 and the other company's 8,000 carry the same account number, so a dropped condition
    // shows at once.
    const struct {
        int serial, kind, bank;
        int received, paid;
        int batel;
        const char* date;
        int company;
    } documents[] = {
        {1, 1, 1, 500, 0, 0, "1403/01/05", 1},   // cash in
        {2, 3, 1, 300, 0, 0, "1403/01/06", 1},   // a cheque in
        {3, 2, 1, 0, 200, 0, "1403/01/07", 1},   // cash out
        {4, 4, 1, 0, 100, 0, "1403/01/08", 1},   // a cheque out
        {5, 1, 1, 9000, 0, 1, "1403/01/09", 1},  // void
        {6, 1, 1, 8000, 0, 0, "1403/01/09", 2},  // another company's
        {7, 1, 3, 4000, 0, 0, "1403/03/01", 1},  // after the cut-off
    };
    for (const auto& d : documents)
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, bank, money_res, money_pay, batel, final, ") +
                      db::identifier(QStringLiteral("date")) + QStringLiteral(", company) VALUES (?, ?, ?, ?, ?, ?, '1', ?, ?)"),
                  {d.serial, d.kind, d.bank, d.received, d.paid, d.batel, QString::fromLatin1(d.date), d.company});
    const std::vector<QStringList> rows = va::bank_balances(db(), 1, QStringLiteral("1403/02/01"));
    QStringList texts;
    for (const QStringList& r : rows)
        texts << r.join(u'|');
    // Account 2 has no documents and keeps its opening 50, with the commas of its empty branch and
    // number. Account 3 comes to zero, shown as blank, since its only receipt is after the
    // cut-off. The total is 1,500 + 50 = 1,550.
    EXPECT_EQ(texts, QStringList({QStringLiteral("1,500|ملت,يك,1"), QStringLiteral("50|صندوق,,"),
                                  QStringLiteral("|صادرات,سه,3"), QStringLiteral("|"), QStringLiteral("1,550|جمع کل")}));
}

// The production tab's six figures are no reading of the cards: the window
// sets them to 0 when it loads and no refresh fills them, so a month of
// final cards still shows 0 in each, the cards showing only as the products
// to choose from.
TEST_F(dashboard_test, the_production_tab_reads_zero_with_a_month_of_final_cards) {
    // The login date is moved before the window opens, so that two of the cards below fall in the
    // login's month and on or before its day.
    startup::login_state_mut().login_date = QStringLiteral("1403/03/20");
    db().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (1, 'P1', ?, '')"),
              {QStringLiteral("كابل")});
    // The viewers' schema keeps of the cards only the columns its windows
    // read; these cards carry their date, quantity and state as the
    // production program writes them.
    for (const QString& column : {db::identifier(QStringLiteral("date")) + QStringLiteral(" char(10)"),
                                  QStringLiteral("quantity numeric(18, 2) DEFAULT 0"),
                                  QStringLiteral("final int DEFAULT 0"), QStringLiteral("batel int DEFAULT 0")})
        db().exec_direct(QStringLiteral("ALTER TABLE tolid_generate ADD COLUMN ") + column);
    // Were the cards read, the month's figure would be 40 + 60 = 100 and the year's 125. The zeros
    // expected below therefore cannot come from a lack of data.
    const struct {
        int serial;
        const char* date;
        int quantity;
    } cards[] = {{1, "1403/03/01", 40}, {2, "1403/03/15", 60}, {3, "1403/02/10", 25}};
    for (const auto& c : cards)
        db().exec(QStringLiteral("INSERT INTO tolid_generate (serial, company, ") + db::identifier(QStringLiteral("date")) +
                      QStringLiteral(", part, quantity, final, batel) VALUES (?, 1, ?, 'P1', ?, 1, 0)"),
                  {c.serial, QString::fromLatin1(c.date), c.quantity});
    hasab_dashbord* d = open();
    ASSERT_NE(d, nullptr);
    // Three cards of the same part give one entry to choose from.
    EXPECT_EQ(d->tolid_list->row_count(), 1);
    // The last two captions carry a year worked out from the fiscal year. The fixture reserves
    // that year per run, so the texts are built here and not written out.
    const int year = startup::login_state().fiscal_year.toInt();
    const QStringList expected{QStringLiteral("0|ميزان توليد از اول ماه"), QStringLiteral("0|برنامه توليد اين ماه"),
                               QStringLiteral("0|ميانگين توليد ماههاي گذشته"), QStringLiteral("0|کل ميزان توليد سال جاري"),
                               QStringLiteral("0|ميزان توليد سال ") + QString::number(year - 1),
                               QStringLiteral("0| ميزان توليد سال ") + QString::number(year - 2)};
    ASSERT_EQ(d->SSDBGrid12->data_row_count(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row_text(d->SSDBGrid12, r), expected[r]);
}

// Company 1 has partners but no figures and company 2 has one open invoice, so the balance grid
// must go from no rows to one when the company changes.
TEST_F(dashboard_test, a_company_without_figures_shows_empty_panels_and_the_company_list_changes_them) {
    add_user_row(1, 2);
    add_user_row(2, 2);
    db().exec(QStringLiteral("UPDATE carbar SET name = 'B' WHERE serial = 2"));
    db().exec(QStringLiteral("UPDATE company SET name = 'اول' WHERE serial = 1"));
    // Company 3 exists only to be left out of the list.
    db().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (2, 'دوم'), (3, 'سوم')"));
    partner(QStringLiteral("P9"), QStringLiteral("دومي"), QStringLiteral("نفر"), 2);
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P9"), QStringLiteral("800"), QStringLiteral("1403/01/10"), 2);

    hasab_dashbord* d = open();
    ASSERT_NE(d, nullptr);
    // Without any bank account the spacer and total rows are absent as well, so the grid is empty
    // and does not show a total of nothing.
    EXPECT_EQ(d->SSDBGrid1->data_row_count(), 0);
    EXPECT_EQ(d->SSDBGrid5->data_row_count(), 0);
    EXPECT_EQ(d->sale_final->text(), QString());
    ASSERT_EQ(d->list_company->row_count(), 2);  // B is no user of company 3
    EXPECT_EQ(d->list_company->currentText(), QStringLiteral("اول"));
    // Qt gives the keyboard focus only within the active window. Both the main window and the
    // sub-window are made active, or the hasFocus check further down would fail.
    QApplication::setActiveWindow(window.get());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget()))
        sub->mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    // The information reads as the style's normal text does, not light on grey.
    d->Label7->ensurePolished();
    EXPECT_EQ(d->Label7->palette().color(QPalette::WindowText), d->palette().color(QPalette::WindowText));
    EXPECT_NE(d->Label7->palette().color(QPalette::WindowText), d->palette().color(QPalette::Window));
    d->list_company->setFocus();
    ASSERT_TRUE(d->list_company->hasFocus());
    // The choice is made with the keyboard, as a user makes it, so that the combo's own change
    // handling is what starts the new fill.
    while (d->list_company->currentIndex() < 1)
        QTest::keyClick(d->list_company, Qt::Key_Down);
    // chosen_company gives the serial of the company, not its place in the list: index 1 is
    // company 2.
    EXPECT_EQ(d->chosen_company(), 2);
    wait_filled(d);
    EXPECT_TRUE(d->Label7->text().contains(QStringLiteral("دوم")));
    ASSERT_EQ(d->SSDBGrid5->data_row_count(), 1);
    EXPECT_EQ(row_text(d->SSDBGrid5, 0), QStringLiteral("800|800|دومي نفر "));
    // Changing the company leaves the cut-off at the login date.
    EXPECT_EQ(d->cut_off(), QStringLiteral("1403/02/01"));

    // A typed name that is no company of the list is refused on leaving.
    d->list_company->setEditText(QStringLiteral("ناموجود"));
    d->list_company->setFocus();
    // The help box is on tab 4, and that page has to be in front before the box can take the
    // focus. Taking it away from the combo is what sets off the check of the typed name.
    d->SSTab1->setCurrentIndex(4);
    d->mhelp->setFocus();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" پارامتر وارد شده معتبر نميباشد 0000  لطفا مجدد وارد نماييد "));
}

TEST_F(dashboard_test, the_window_answers_keys_while_its_panels_fill_and_a_new_company_restarts_the_fill) {
    add_user_row(1, 2);
    add_user_row(2, 2);
    db().exec(QStringLiteral("UPDATE carbar SET name = 'B' WHERE serial = 2"));
    db().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (2, 'دوم')"));
    partner(QStringLiteral("P9"), QStringLiteral("دومي"), QStringLiteral("نفر"), 2);
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("1000"));
    invoice(1, 2, QStringLiteral("F2"), QStringLiteral("P9"), QStringLiteral("700"), QStringLiteral("1403/01/10"), 2);

    hasab_dashbord* d = open_filling();
    ASSERT_NE(d, nullptr);
    // The window and its captions are there, the balances not yet.
    ASSERT_TRUE(d->filling());
    EXPECT_EQ(d->windowTitle(), QStringLiteral(
        "داشبورد مديريت مالي -  داشبورد مديريتي متناسب با نياز کاربران طراحي ميگردد"));
    EXPECT_EQ(d->caption_of(d->SSDBGrid7), QStringLiteral("فاکتورهاي فروش"));
    EXPECT_EQ(d->SSDBGrid5->data_row_count(), 0);
    // The user types into the help page meanwhile (the window's events
    // not run in between: the fill cannot have ended).
    d->SSTab1->setCurrentIndex(4);
    d->mhelp->setFocus();
    // The help page already holds text; with the cursor at its end the typed letters are appended
    // and endsWith can find them.
    d->mhelp->moveCursor(QTextCursor::End);
    QTest::keyClicks(d->mhelp, QStringLiteral("ab"));
    EXPECT_TRUE(d->mhelp->toPlainText().endsWith(QStringLiteral("ab")));
    EXPECT_TRUE(d->filling());

    // A choice of the other company while the first fill runs: the old fill
    // ends, its figures never show, the new company's do.
    d->choose_company(1);
    EXPECT_EQ(d->chosen_company(), 2);
    wait_filled(d);
    ASSERT_EQ(d->SSDBGrid5->data_row_count(), 1);
    // Company 1 would have given 1,000 for P1. A single row of 700 shows that nothing of the first
    // fill reached the grid.
    EXPECT_EQ(row_text(d->SSDBGrid5, 0), QStringLiteral("700|700|دومي نفر "));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(dashboard_test, closing_the_window_while_its_panels_fill_ends_the_fill_without_an_error) {
    // Fifty partners from 10 to 59, odd ones with a sale and even ones with a purchase, give 25
    // rows in each balance grid. They also give the fill something to be in the middle of.
    for (int p = 10; p < 60; ++p) {
        partner(QStringLiteral("Q%1").arg(p), QStringLiteral("خانواده"), QString::number(p));
        invoice(p % 2 ? 1 : 2, p, QStringLiteral("F%1").arg(p), QStringLiteral("Q%1").arg(p), QStringLiteral("100"));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        hasab_dashbord* d = open_filling();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->filling());
        QTest::keyClick(d->SSTab1, Qt::Key_Escape);
        // The closed form is deleted later through a posted event. Sending it here makes sure the
        // form is gone before the lookup and before the next round opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(startup::loaded_form(QStringLiteral("hasab_dashbord")), nullptr);
        QTest::qWait(20);  // whatever the stopped fill had on its way
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    }
    // Opened again, it fills in full.
    hasab_dashbord* d = open();
    ASSERT_NE(d, nullptr);
    // The full 25 + 25 rows show that the three stopped fills left nothing behind that cuts a
    // later one short.
    EXPECT_EQ(d->SSDBGrid5->data_row_count() + d->SSDBGrid6->data_row_count(), 50);
}

TEST_F(dashboard_test, two_workstations_refreshing_at_once_each_see_their_own_balances) {
    partner(QStringLiteral("P9"), QStringLiteral("دومي"), QStringLiteral("نفر"), 2);
    invoice(1, 1, QStringLiteral("F1"), QStringLiteral("P1"), QStringLiteral("1000"));
    invoice(1, 2, QStringLiteral("F2"), QStringLiteral("P9"), QStringLiteral("700"), QStringLiteral("1403/01/10"), 2);
    // Each thread writes only its own vector, and the test reads both only after the joins, so no
    // lock is needed.
    std::vector<va::partner_balance> first, second;
    // Each workstation's connection lives in its own thread.
    auto station = [this](int company, std::vector<va::partner_balance>& out) {
        // The connection is opened inside the thread because a Qt SQL connection may be used only
        // by the thread that created it. The fixture's db() therefore cannot be shared here.
        std::unique_ptr<db::connection> c = second_connection();
        // Twenty readings make it likely that the two threads overlap. Each one replaces the
        // result, so the last is what gets checked.
        for (int round = 0; round < 20; ++round)
            out = va::partner_balances(*c, nullptr, company, QStringLiteral("1403/02/01"), true);
    };
    for (int round = 0; round < 3; ++round) {
        std::thread one([&] { station(1, first); });
        std::thread two([&] { station(2, second); });
        // Both joins come before the first ASSERT: leaving the test with a thread still joinable
        // would end the program.
        one.join();
        two.join();
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(first[0].sum_mandeh, db::decimal(1000));
        EXPECT_EQ(second[0].sum_mandeh, db::decimal(700));
    }
}

// The login opens the dashboard once, before the main window is on the
// screen; it stands at the size its toolbar button gives it, inside the
// main window, with every caption whole.
TEST_F(dashboard_test, opened_by_the_login_it_stands_at_the_size_its_button_gives_with_its_captions_whole) {
    // The fixture has already opened a main window. It and its forms are taken down so that the
    // login's work can run again from the start.
    unload_all_forms();
    window.reset();
    // With dashbord at 0 the login opens the dashboard by itself; nothing in this part of the test
    // calls show_form.
    db().exec(QStringLiteral("UPDATE carbar SET dashbord = 0"));
    open_window();  // the program's order: the login's work, then the window shown
    auto* d = startup::loaded_form_as<hasab_dashbord>(QStringLiteral("hasab_dashbord"));
    ASSERT_NE(d, nullptr);
    wait_filled(d);
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    QApplication::processEvents();
    // The sizes are copied, as this window is unloaded before the button opens the next one.
    const QSize after_login = sub->size(), form_after_login = d->size();
    // A sub-window's geometry is counted from the corner of the MDI viewport, so the room starts
    // at 0,0. contains() requires the whole frame to lie inside, not just a part.
    const QRect room(QPoint(0, 0), startup::mdi_area()->viewport()->size());
    EXPECT_TRUE(room.contains(sub->geometry())) << sub->width() << "x" << sub->height();
    const QStringList cut_after_login = cut_captions(d);
    EXPECT_TRUE(cut_after_login.isEmpty()) << cut_after_login.join(u'|').toStdString();

    startup::unload_form(d);
    // The old form must be really gone, or the button could bring it forward and the sizes would
    // be compared with themselves. From here until it is looked up again, d must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startup::login_state_mut().right_amkan_dashbord = true;
    QWidget* button = window->toolbar_control(QStringLiteral("dashbord"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    d = startup::loaded_form_as<hasab_dashbord>(QStringLiteral("hasab_dashbord"));
    ASSERT_NE(d, nullptr);
    wait_filled(d);
    sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    // Frame and form are compared separately, as equal frames could still hold forms of different
    // sizes.
    EXPECT_EQ(after_login, sub->size());
    EXPECT_EQ(form_after_login, d->size());
    const QStringList cut_from_button = cut_captions(d);
    EXPECT_TRUE(cut_from_button.isEmpty()) << cut_from_button.join(u'|').toStdString();
}

}  // namespace
