/*
 * Exercises the purchase return viewer from its entry points: by number, from the cartable and
 * from the store issue linked to it. Returns are kept in the sales tables as kind 6 for earlier
 * years and kind 8 for this year, with negative figures that the view shows turned positive. The
 * tests seed rows through the fixture, open the view, and compare its grids, totals, tabs, links
 * and pictures with figures worked out from the seed. Some also read the log, the referral table
 * or the stored lines afterwards. The last test turns to the invoice viewer and its three picture
 * tabs.
 */
#include "purchase/purchase_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/kit/page_tab.h"
#include "viewers/purchase/kharid_return_view.h"
#include "viewers/purchase/kharid_sanad_view.h"
#include "viewers/stock/stock_viewer.h"
#include "viewers/totals/grid_figures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::purchase::kharid_return_view;
using viewers::purchase::kharid_sanad_view;

namespace {

const QString return_form = QStringLiteral("kharid_return_view");

class kharid_return_view_test : public purchase_test {
protected:
    // Opens by document number; open_from_cartable below takes the number of the inbox item
    // instead, and the document follows from the referral.
    kharid_return_view* open_return(qint64 number) { return open_view<kharid_return_view>(return_form, number); }
    kharid_return_view* open_from_cartable(qint64 inbox) {
        return open_pending<kharid_return_view>(return_form, inbox);
    }
    // Adds one step to a document's referral chain. An empty reply also leaves person_pasokh
    // empty, which together make the step a pending one whatever ok says.
    void referral(int kind, qint64 document, const QString& sent, const QString& reply, int ok,
                  const QString& to = QStringLiteral("B")) {
        db().exec(QStringLiteral("INSERT INTO dabir_auto_arja (") + db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", company, daftar_num, inbox, faras, mahal, zaman_arja, pasokh, ok, "
                                     "person_pasokh) VALUES (?, 1, ?, 0, 'A', ?, ?, ?, ?, ?)"),
                  {kind, document, to, sent, reply, ok, reply.isEmpty() ? QString() : to});
    }
    // Adds one row to the save history. The arguments run time first and action second, while the
    // columns take the action before the time.
    void saved(int kind, qint64 document, const QString& when, const QString& what) {
        db().exec(QStringLiteral("INSERT INTO kharid_sanad_save (sanad, no_sanad, carbar, amal, datetime, company) "
                                 "VALUES (?, ?, 'C', ?, ?, 1)"),
                  {document, kind, what, when});
    }
};

TEST_F(kharid_return_view_test, returns_of_this_and_earlier_years_open_alike_from_the_cartable_with_the_sign_turned) {
    // Kind 6 is a return of an earlier year, kind 8 one of this year. Both passes make the same
    // checks; the year mark alone differs.
    for (const int kind : {6, 8}) {
        SCOPED_TRACE(kind);
        // Both passes use document 31 and inbox item 41, so rows left by the first would double
        // the lines, the referrals and the log entries of the second.
        db().exec(QStringLiteral("DELETE FROM sale_book"));
        db().exec(QStringLiteral("DELETE FROM sale_book_radif"));
        db().exec(QStringLiteral("DELETE FROM sale_sanad_add_menus"));
        db().exec(QStringLiteral("DELETE FROM sale_book_serial"));
        db().exec(QStringLiteral("DELETE FROM dabir_inbox"));
        db().exec(QStringLiteral("DELETE FROM dabir_auto_arja"));
        db().exec(QStringLiteral("DELETE FROM dabir_carbar_control"));
        // Seeded out of line order, with a positive line among the negative ones. The view has to
        // sort by line number and leave out P2. Of the numbers after the lines, 12 is the store
        // issue and the last is the kind.
        invoice(31,
                {{3, QStringLiteral("P3"), QStringLiteral("-1.5"), QStringLiteral("0")},
                 {1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-150000")},
                 {2, QStringLiteral("P2"), QStringLiteral("3"), QStringLiteral("300")}},
                0, 12, 0, kind);
        sale_serial(31, QStringLiteral("P1"), 1, 1, QStringLiteral("S1"), kind);
        // The definition is added in the first pass only and serves the second as well.
        if (kind == 6)
            definition(QStringLiteral("1"), QStringLiteral("حمل"), QStringLiteral("0"), 1, 0);
        applied(31, QStringLiteral("1"), QStringLiteral("-250"), 0, kind);
        // The arguments are the referral kind, the document and the inbox item that
        // open_from_cartable goes by.
        refer(22, 31, 41);
        kharid_return_view* v = open_from_cartable(41);
        ASSERT_NE(v, nullptr);
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
        EXPECT_EQ(v->windowTitle(), QStringLiteral(" مرجوع فاكتور خريد & خريد "));
        EXPECT_EQ(v->mserial->text(), QStringLiteral("31"));
        EXPECT_EQ(v->old_year->text(), QStringLiteral("مرجوع سالهاي قبل"));
        EXPECT_EQ(v->old_year->isChecked(), kind == 6);
        // The mark is shown only: a click leaves it as it was.
        activate(v);
        QTest::mouseClick(v->old_year, Qt::LeftButton);
        // Lets queued events run first, so a late change of the mark or the focus would be seen by
        // the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(v->old_year->isChecked(), kind == 6);
        EXPECT_FALSE(v->old_year->hasFocus());
        EXPECT_EQ(v->Label36->text(), QStringLiteral("حواله انبار"));
        EXPECT_EQ(v->msanad_stock->text(), QStringLiteral("12"));

        ui::item_grid* g = v->SSDBGRID1;
        // The line of a positive quantity is no line of a return.
        ASSERT_EQ(g->data_row_count(), 2);
        EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
        EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("5"));
        EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("150,000"));
        EXPECT_EQ(cell(g, 0, "serial_in"), QStringLiteral("S1"));
        EXPECT_EQ(cell(g, 1, "quantity"), QStringLiteral("1.5"));
        // An amount of zero shows as an empty cell, not as 0.
        EXPECT_EQ(cell(g, 1, "amount"), QString());
        EXPECT_TRUE(g->isColumnHidden(g->column_of(QStringLiteral("request"))));
        // The additions keep their stored sign.
        click_tab(v->SSTab2, 1);
        ASSERT_NE(v->SSDBGrid3, nullptr);
        ASSERT_EQ(v->SSDBGrid3->data_row_count(), 1);
        EXPECT_EQ(cell(v->SSDBGrid3, 0, "amount"), QStringLiteral("-250"));
        EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("150,000"));
        // 5 + 1.5 = 6.5. The dropped line of quantity 3 has no part in the total.
        EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("6.5"));

        // Opening from the cartable writes the viewing entry. The number follows two spaces, one
        // from each of the joined texts.
        EXPECT_EQ(log_attach(QStringLiteral("رويت")), QStringLiteral(" فاکتور مرجوعي خريد به شماره سريال ") +
                                                          QStringLiteral(" 31") + QStringLiteral(" ارجاع شده از ") +
                                                          QStringLiteral("A"));
        // The reply can be saved because the referral that opened the view is still pending.
        EXPECT_TRUE(v->reply.m_save->isEnabled());
        ASSERT_EQ(v->SSTab2->count(), 6);
        EXPECT_EQ(v->SSTab2->tabText(3), QStringLiteral("اطلاعات تکميلي "));
        EXPECT_EQ(v->SSTab2->tabText(4), QStringLiteral("اتوماسيون"));
        EXPECT_EQ(v->SSTab2->tabText(5), QStringLiteral("تاييد سند"));
        ASSERT_EQ(v->SSTab1->count(), 2);
        EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral("تصوير فاكتور"));
        unload_all_forms();
    }
}

TEST_F(kharid_return_view_test, returns_of_both_years_under_one_number_show_as_one_in_line_order) {
    // The earlier year's return comes first: its head is shown, and lines of
    // one number keep that order; each line keeps its own exact figures and
    // serials.
    invoice(31,
            {{3, QStringLiteral("P3"), QStringLiteral("-3"), QStringLiteral("-300")},
             {1, QStringLiteral("P1"), QStringLiteral("-1.5"), QStringLiteral("-100.5")}},
            0, 12, 0, 8);
    // Added after the return of kind 8 though it has to be shown first, so the order cannot come
    // from the order of insertion.
    invoice(31,
            {{2, QStringLiteral("P2"), QStringLiteral("-2"), QStringLiteral("-200")},
             {1, QStringLiteral("P4"), QStringLiteral("-4"), QStringLiteral("-400")}},
            0, 14, 0, 6);
    sale_serial(31, QStringLiteral("P1"), 1, 1, QStringLiteral("S8"), 8);
    sale_serial(31, QStringLiteral("P2"), 2, 1, QStringLiteral("S6"), 6);
    kharid_return_view* v = open_return(31);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->old_year->isChecked());
    // 14 comes from the head of the earlier year's return; this year's carries 12.
    EXPECT_EQ(v->msanad_stock->text(), QStringLiteral("14"));
    ui::item_grid* g = v->SSDBGRID1;
    ASSERT_EQ(g->data_row_count(), 4);
    const struct {
        const char* part;
        const char* quantity;
        const char* amount;
        const char* exact_amount;
        const char* serial_in;
    } shown[] = {{"P4", "4", "400", "400", ""},
                 {"P1", "1.5", "101", "100.5", "S8"},
                 {"P2", "2", "200", "200", "S6"},
                 {"P3", "3", "300", "300", ""}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(g, r, "part"), QString::fromLatin1(shown[r].part));
        EXPECT_EQ(cell(g, r, "quantity"), QString::fromLatin1(shown[r].quantity));
        EXPECT_EQ(cell(g, r, "amount"), QString::fromLatin1(shown[r].amount));
        // Reads the figure behind the cell. The cell says 101, but the line is still worth 100.5.
        EXPECT_EQ(viewers::totals::figure_at(*g, r, g->column_of(QStringLiteral("amount"))),
                  db::decimal::from_text(QString::fromLatin1(shown[r].exact_amount)));
        EXPECT_EQ(cell(g, r, "serial_in"), QString::fromLatin1(shown[r].serial_in));
    }
    // 4 + 1.5 + 2 + 3 = 10.5, so the total spans both returns.
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("10.5"));
    // 400 + 100.5 + 200 + 300 = 1000.5, shown rounded to 1,001.
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,001"));
}

TEST_F(kharid_return_view_test, an_invoice_or_a_return_without_a_returned_line_is_no_return) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}});  // kind 2
    // The right kind, 8, but its one quantity is positive. With that line left out nothing
    // remains, and the view treats the return as absent.
    invoice(32, {{1, QStringLiteral("P1"), QStringLiteral("5"), QStringLiteral("100")}}, 0, 0, 0, 8);
    for (const qint64 number : {31, 32}) {
        // A view is still opened for a number that is not found. It stays loaded but empty, with a
        // notice naming the number.
        kharid_return_view* v = open_return(number);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral(" ") +
                                    QString::number(number) + QStringLiteral(" وجود ندارد "));
        // The requested number is not kept in the box: it falls back to 0 and is disabled.
        EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
        EXPECT_FALSE(v->mserial->isEnabled());
        EXPECT_FALSE(v->old_year->isChecked());
        EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
        EXPECT_EQ(v->Label36->text(), QStringLiteral("حواله انبار"));
        // The return's own layout file.
        EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/kharid_return_view.grd")));
        unload_all_forms();
    }
}

TEST_F(kharid_return_view_test, the_return_answered_from_the_pending_list_answers_its_referral_and_logs_it) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}}, 0, 0, 0, 8);
    refer(22, 31, 41);
    // Has to be set before the click on save, since the question comes up during it. The cast
    // limits the handler to yes/no questions; other forms are left alone.
    answer = [](QWidget* f) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(f))
            q->m_ok->click();
    };
    kharid_return_view* v = open_from_cartable(41);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->reply.m_save->isEnabled());
    // Brings the confirmation tab to the front, so that the clicks below land on visible controls.
    v->SSTab2->setCurrentIndex(5);
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // The view closes itself after an answer by deferred deletion. Running that now lets the next
    // line find the form gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(return_form), nullptr);
    const db::row_set arja = db().query(QStringLiteral("SELECT ") + db::identifier(QStringLiteral("no")) +
                                        QStringLiteral(", pasokh, ok FROM dabir_auto_arja"));
    // The answer has to update the referral that was pending; a second row would mean that it was
    // added beside it.
    ASSERT_EQ(arja.record_count(), 1);
    EXPECT_EQ(arja.rows()[0].value(0).toInt(), 22);
    // A reply text is stored although none was typed here. The test asks only that it is not
    // blank.
    EXPECT_FALSE(arja.rows()[0].value(1).toString().trimmed().isEmpty());
    EXPECT_EQ(arja.rows()[0].value(2).toInt(), 1);
    EXPECT_EQ(log_attach(QStringLiteral("پاسخ")), QStringLiteral(" فاکتور مرجوعي خريد به شماره سريال ") +
                                                      QStringLiteral(" 31") + QStringLiteral(" ارسال شده از ") +
                                                      QStringLiteral("A"));
}

// Seeds the chain and the save history out of time order and mixes in rows of the invoice kinds
// under the same number, then checks both the filter and the sorting.
TEST_F(kharid_return_view_test, the_chain_and_the_history_list_the_returns_rows_in_time_order) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}}, 0, 0, 0, 6);
    // A reply with ok = 0 is a refusal. It is stored first but has the latest date, so it belongs
    // in the last row. The spaces around the text are to be gone on screen.
    referral(22, 31, QStringLiteral("1403/01/08"), QStringLiteral(" خير "), 0, QStringLiteral("R3"));
    referral(22, 31, QStringLiteral("1403/01/06"), QStringLiteral("بله"), 1, QStringLiteral("R1"));
    referral(22, 31, QStringLiteral("1403/01/07"), QString(), 1, QStringLiteral("R2"));  // pending
    // Kind 21 under the same number belongs to the invoice. It has the earliest date, so it would
    // take the first row if the kind were ignored.
    referral(21, 31, QStringLiteral("1403/01/05"), QStringLiteral("فاکتور"), 1, QStringLiteral("X"));
    // In the save history 16 marks the return and 15 the invoice. The later save is stored first,
    // so the order has to come from the time.
    saved(16, 31, QStringLiteral("1403/01/09  10:00:00 "), QStringLiteral("اصلاح"));
    saved(16, 31, QStringLiteral("1403/01/04  09:00:00 "), QStringLiteral("ثبت"));
    saved(15, 31, QStringLiteral("1403/01/05  09:00:00 "), QStringLiteral("فاکتور"));
    kharid_return_view* v = open_return(31);
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, 4);
    ui::item_grid* chain = v->history.SSDBGrid_auto;
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->data_row_count(), 3);
    const char* recipients[] = {"R1", "R2", "R3"};
    // The approved and refused boxes by row. R2 has ok = 1 but no reply, so neither box is
    // checked: a step counts as approved only once it is answered.
    const Qt::CheckState approved[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    const Qt::CheckState refused[] = {Qt::Unchecked, Qt::Unchecked, Qt::Checked};
    for (int r = 0; r < 3; ++r) {
        // In the chain grid column 2 is the recipient, 3 the reply, 6 the approved box and 7 the
        // refused box.
        EXPECT_EQ(chain->cell(r, 2), QString::fromLatin1(recipients[r])) << r;
        EXPECT_EQ(chain->item(r, 6)->checkState(), approved[r]) << r;
        EXPECT_EQ(chain->item(r, 7)->checkState(), refused[r]) << r;
    }
    EXPECT_EQ(chain->cell(2, 3), QStringLiteral("خير"));
    click_tab(v->SSTab2, 2);
    ui::item_grid* saves = v->history.history;
    ASSERT_NE(saves, nullptr);
    EXPECT_TRUE(saves->isVisible());
    ASSERT_EQ(saves->data_row_count(), 2);
    EXPECT_EQ(saves->cell(0, 1), QStringLiteral("ثبت"));
    EXPECT_EQ(saves->cell(1, 1), QStringLiteral("اصلاح"));
}

TEST_F(kharid_return_view_test, the_stock_button_opens_the_issue_and_the_voucher_button_the_voucher) {
    // The return names store issue 125 and the voucher tracked as 9, neither of which exists yet.
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}}, 0, 125, 9, 8);
    store_document(1, 125, {QStringLiteral("1")});  // a receipt of that number is no issue
    kharid_return_view* v = open_return(31);
    ASSERT_NE(v, nullptr);
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    store_document(2, 125, {QStringLiteral("1")});
    // The same view is pressed again without being reopened: the button looks the issue up at each
    // press, so it finds the one just added.
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(startup::to_show().haval_to_show, 125);
    EXPECT_NE(startup::loaded_form(QStringLiteral("stock_haval_view")), nullptr);
    // Serial 3 and tracking number 9 differ, so the link works only if it searches by the tracking
    // number.
    db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, company, paygir) VALUES (3, 1, 9)"));
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    // The entry value passed on is the tracking number 9, not the serial 3.
    EXPECT_EQ(startup::to_show().hasab_sanad_to_show, 9);
    EXPECT_NE(startup::loaded_form(QStringLiteral("hasab_sanad_view")), nullptr);
}

// Follows the link the other way: from the store issue back to the return that it was made for.
TEST_F(kharid_return_view_test, the_stock_issue_of_a_return_opens_the_return) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}}, 0, 125, 0, 6);
    store_document(2, 125, {QStringLiteral("5")});
    // Ties the issue to return 31. This is done by an update because store_document takes no such
    // link.
    db().exec(QStringLiteral("UPDATE stock_book SET kharid_forosh = 31, no_kharid_forosh = 1 WHERE serial = 125"));
    startup::to_show().haval_to_show = 125;
    startup::show_form(QStringLiteral("stock_haval_view"));
    auto* issue = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_haval_view"));
    ASSERT_NE(issue, nullptr);
    QTest::mouseClick(issue->SSCommand1, Qt::LeftButton);
    kharid_return_view* v = startup::loaded_form_as<kharid_return_view>(return_form);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("31"));
    // The return is of kind 6, so the link has to reach returns of earlier years too.
    EXPECT_TRUE(v->old_year->isChecked());
}

// Changes a fee and deletes a line on screen, following the totals, then reopens the view to show
// that the stored rows were never touched.
TEST_F(kharid_return_view_test, the_return_lines_take_edits_on_screen_and_reopening_shows_the_stored_return) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-3"), QStringLiteral("-3000")},
                 {2, QStringLiteral("P2"), QStringLiteral("-1"), QStringLiteral("-1000")}},
            0, 0, 0, 8);
    kharid_return_view* v = open_return(31);
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    // The amount follows from the fee: 3 pieces at 1250 make 3,750, in place of the stored 3,000.
    test_support::type_cell(g, 0, g->column_of(QStringLiteral("fee")), QStringLiteral("1250"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("3,750"));
    // The totals are read after a press of this button: 3,750 + 1,000 = 4,750.
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("4,750"));
    // The Delete key is meant for the selected row, so the grid takes the focus and the row is
    // selected by its header first.
    g->setFocus();
    test_support::click_row_header(g, 1);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_EQ(g->data_row_count(), 1);
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("3,750"));
    unload_all_forms();
    // Loaded again from the database: both lines are back, at 3,000 + 1,000 = 4,000.
    v = open_return(31);
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 2);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("4,000"));
    // The table is asked as well, so the deletion is known to have stayed on screen.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_book_radif WHERE serial = 31")), 2);
}

TEST_F(kharid_return_view_test, the_return_shows_its_lowest_page_on_its_picture_tab) {
    invoice(31, {{1, QStringLiteral("P1"), QStringLiteral("-5"), QStringLiteral("-100")}}, 0, 0, 0, 8);
    // The width of each picture is its mark: the checks tell by it which page is shown. Page 3 is
    // stored before page 2, so the lowest page has to be found by its number.
    page(54, 31, 3, png_bytes(Qt::blue, 30));
    page(54, 31, 2, png_bytes(Qt::green, 20));
    page(14, 31, 1, png_bytes(Qt::red, 10));  // an invoice's page
    kharid_return_view* v = open_return(31);
    ASSERT_NE(v, nullptr);
    activate(v);
    click_tab(v->SSTab1, 1);
    // Width 20 is page 2, the lowest of kind 54. Page 1 under the same number is of kind 14 and
    // must not be taken.
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 20);
    // The return's picture tab shows a single page, so it offers no paging.
    EXPECT_FALSE(v->pages->picture_next->isVisible());
}

// The invoice view's picture tabs: its own page, its requests' and its
// pro-formas' pages with previous and next.
TEST_F(kharid_return_view_test, the_invoice_pages_through_its_request_and_pro_forma_pages) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // All pages are filed under invoice 77 and told apart by kind: 25 for its requests, 26 for its
    // pro-formas, 14 for the invoice itself. The pro-formas have pages 1 and 3 with a gap between
    // them.
    page(25, 77, 1, png_bytes(Qt::red, 10));
    page(25, 77, 2, png_bytes(Qt::green, 20));
    page(25, 77, 3, png_bytes(Qt::blue, 30));
    page(26, 77, 1, png_bytes(Qt::red, 11));
    page(26, 77, 3, png_bytes(Qt::blue, 33));
    page(14, 77, 4, png_bytes(Qt::yellow, 14));
    page(14, 77, 2, png_bytes(Qt::gray, 12));
    auto* v = open_view<kharid_sanad_view>(QStringLiteral("kharid_sanad_view"), 77);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->SSTab1->count(), 4);
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral("تصوير فاكتور خريد"));
    EXPECT_EQ(v->SSTab1->tabText(2), QStringLiteral("تصوير درخواستها "));
    EXPECT_EQ(v->SSTab1->tabText(3), QStringLiteral("تصوير پيش فاكتورها "));
    activate(v);

    click_tab(v->SSTab1, 1);
    // The invoice's own tab shows its lowest page: page 2, of width 12, and not page 4, which was
    // stored first.
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 12);

    viewers::page_tab* requests = v->request_pages;
    click_tab(v->SSTab1, 2);
    // The member is called ImgEdit1 in each page tab, but the object name differs here, which
    // keeps the picture widgets of one window apart.
    EXPECT_EQ(requests->ImgEdit1->objectName(), QStringLiteral("ImgEdit2"));
    EXPECT_EQ(requests->ImgEdit1->image().width(), 10);
    // The first page is already on show while the counter still stands at 0. That is why the first
    // press of next seems to change nothing: it moves the counter to 1.
    EXPECT_EQ(requests->current_page(), 0);
    // Reads the picture anew at each call, so it can be used after every press.
    auto width = [requests] { return requests->ImgEdit1->image().width(); };
    // The first next shows page 1, then 2 and 3, and 3 again.
    const int after_next[] = {10, 20, 30, 30};
    for (int expected : after_next) {
        QTest::mouseClick(requests->picture_next, Qt::LeftButton);
        EXPECT_EQ(width(), expected);
    }
    // The fourth press found no page 4 and stayed on the last, so the counter does not run past
    // the end.
    EXPECT_EQ(requests->current_page(), 3);
    // Two steps back, from 3 over 2 to 1.
    QTest::mouseClick(requests->picture_pre, Qt::LeftButton);
    QTest::mouseClick(requests->picture_pre, Qt::LeftButton);
    EXPECT_EQ(requests->current_page(), 1);
    // Previous on page 1 does nothing.
    QTest::mouseClick(requests->picture_pre, Qt::LeftButton);
    EXPECT_EQ(requests->current_page(), 1);
    EXPECT_EQ(width(), 10);
    // Leaving the tab and coming back keeps the page counter.
    click_tab(v->SSTab1, 0);
    click_tab(v->SSTab1, 2);
    // Still 1, not the 0 of a first visit: showing the tab again does not start the paging over.
    EXPECT_EQ(requests->current_page(), 1);

    viewers::page_tab* pro_formas = v->pro_forma_pages;
    click_tab(v->SSTab1, 3);
    EXPECT_EQ(pro_formas->picture_next->objectName(), QStringLiteral("picture_next1"));
    QTest::mouseClick(pro_formas->picture_next, Qt::LeftButton);
    // This tab counts for itself and starts at 0, whatever the requests' counter holds.
    EXPECT_EQ(pro_formas->current_page(), 1);
    // No page 2: next shows the last, page 3.
    QTest::mouseClick(pro_formas->picture_next, Qt::LeftButton);
    EXPECT_EQ(pro_formas->current_page(), 3);
    // Width 33 is page 3 of kind 26. The picture has moved on together with the counter.
    EXPECT_EQ(pro_formas->ImgEdit1->image().width(), 33);
}

}  // namespace
