/*
 * Drives the purchase invoice view through real widgets against a test database, checking what it
 * displays, recomputes, logs and opens. A typical case stores an invoice with its parts and
 * factors, opens the view by number or from a referral, then clicks, types and compares texts.
 * Setup rows have to be in place before the view opens, since opening reads them into the widgets.
 * Cases that change grid lines also query the database or reopen the view, because such edits live
 * on screen and are not written back. Message boxes are checked through the shared list of shown
 * notices, and numbers handed to other viewers through the shared to_show state.
 */
#include "purchase/purchase_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/purchase/kharid_sanad_view.h"
#include "viewers/stock/stock_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::purchase::kharid_sanad_view;

namespace {

// The key under which the view is opened and later looked up with loaded_form. A null look-up
// under this key is how the cases below tell that the view has closed.
const QString form = QStringLiteral("kharid_sanad_view");

// Adds typed shortcuts to the shared purchase fixture. The two open helpers take different
// numbers: an invoice number for a direct opening, and the number of a referral for an opening
// from the pending list, as with refer(21, 77, 41), where 41 opens invoice 77.
class kharid_sanad_view_test : public purchase_test {
protected:
    kharid_sanad_view* open_invoice(qint64 number) { return open_view<kharid_sanad_view>(form, number); }
    kharid_sanad_view* open_from_cartable(qint64 inbox) { return open_pending<kharid_sanad_view>(form, inbox); }
    // Counts the log entries of one action over the whole table, with no filter on invoice or
    // user, so an expected 0 or 1 covers everything logged in the test so far.
    int log_rows(const QString& amal) {
        return count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {amal});
    }
};

// Checks the path from stored rows to widgets: head fields, pages built on demand, formatted cells
// and totals.
TEST_F(kharid_sanad_view_test, an_invoice_shows_its_head_and_its_lines_in_line_order_with_their_serials) {
    invoice(77, {{3, QStringLiteral("P3"), QStringLiteral("3"), QStringLiteral("300")},
                 {1, QStringLiteral("P1"), QStringLiteral("1.5"), QStringLiteral("1250000"), QStringLiteral("0"),
                  QStringLiteral("0")},
                 {2, QStringLiteral("P2"), QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("4"),
                  QStringLiteral("C7")},
                 {4, QStringLiteral("P4"), QStringLiteral("0"), QStringLiteral("999")}},
            1, 55);
    part(QStringLiteral("P1"), 0);
    sale_serial(77, QStringLiteral("P1"), 1, 2, QStringLiteral("A2"));
    sale_serial(77, QStringLiteral("P1"), 1, 1, QStringLiteral("A1"));
    sale_serial(77, QStringLiteral("P2"), 1, 1, QStringLiteral("other part"));
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("فاكتور خريد & خريد "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("77"));
    EXPECT_EQ(v->mfactor->text(), QStringLiteral("F-9"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/05"));
    EXPECT_EQ(v->min_out->text(), QStringLiteral("داخلي"));
    EXPECT_EQ(v->mattach->text(), QStringLiteral("شرح"));
    EXPECT_EQ(v->moein_list->text(), QStringLiteral("3101"));
    EXPECT_EQ(v->mtaxid, nullptr);  // made when its page is first shown
    click_tab(v->SSTab2, 6);
    ASSERT_NE(v->mtaxid, nullptr);
    EXPECT_EQ(v->mtaxid->text(), QStringLiteral("T-1"));
    EXPECT_EQ(v->Label36->text(), QStringLiteral("حواله انبار"));
    EXPECT_EQ(v->msanad_stock->text(), QStringLiteral("55"));
    EXPECT_EQ(v->MHASAB->text(), QString());

    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_EQ(g->columnCount(), 31);
    // The line of quantity 0 is no document row.
    ASSERT_EQ(g->data_row_count(), 3);
    EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
    EXPECT_EQ(cell(g, 1, "part"), QStringLiteral("P2"));
    EXPECT_EQ(cell(g, 2, "part"), QStringLiteral("P3"));
    EXPECT_EQ(cell(g, 0, "part_name"), QStringLiteral("كالاي P1"));
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("1.5"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("1,250,000"));
    EXPECT_EQ(cell(g, 0, "carton"), QString());
    EXPECT_EQ(cell(g, 0, "center"), QString());
    EXPECT_EQ(cell(g, 0, "fee"), QString());
    EXPECT_EQ(cell(g, 1, "carton"), QStringLiteral("4"));
    EXPECT_EQ(cell(g, 1, "center"), QStringLiteral("C7"));
    EXPECT_EQ(cell(g, 0, "serial_in"), QStringLiteral("A1;A2"));
    EXPECT_EQ(cell(g, 1, "serial_in"), QString());  // the serial is of line 1
    // The serials are filled in even though their column is hidden, so the cell text can be read
    // without showing the column.
    EXPECT_TRUE(g->isColumnHidden(g->column_of(QStringLiteral("serial_in"))));
    // 1.5 + 2 + 3 gives 6.5, and 1,250,000 + 200 + 300 gives 1,250,500.
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("6.5"));
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,250,500"));
}

// The stored factor amounts, 5 and 0, differ from the right results on purpose. A factor with a
// rate must be worked out anew from the lines, and the stored figure must stay untouched in the
// table.
TEST_F(kharid_sanad_view_test, the_totals_recompute_the_tax_and_the_deduction_from_the_lines_shown) {
    invoice(80, {{1, QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("1000000")},
                 {2, QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("1000000")}});
    // The last argument decides the tax: the part with 0 is taxed and the part with 1 is exempt.
    // Only the 1,000,000 of S therefore enters the tax base.
    part(QStringLiteral("S"), 0);
    part(QStringLiteral("E"), 1);
    // The last two arguments set how a factor acts. The first of them is 1 for an addition and 0
    // for a deduction; the second marks the tax, which goes to its own total and not to that of
    // the other factors.
    definition(QStringLiteral("1"), QStringLiteral("ارزش افزوده"), QStringLiteral("9"), 1, 1);
    definition(QStringLiteral("2"), QStringLiteral("تخفيف"), QStringLiteral("2"), 0, 0);
    applied(80, QStringLiteral("1"), QStringLiteral("5"));
    applied(80, QStringLiteral("2"), QStringLiteral("0"));
    kharid_sanad_view* v = open_invoice(80);
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, 1);
    ui::item_grid* a = v->SSDBGrid3;
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->data_row_count(), 2);
    // The order of the two factor rows is not part of the check, so the tax row is found by its
    // serial and the other row is taken as 1 - tax.
    const int tax = cell(a, 0, "serial") == QStringLiteral("1") ? 0 : 1;
    // The tax is 9% of the taxable 1,000,000, which is 90,000. The deduction is 2% of the full
    // 2,000,000, exempt line included, and appears as -40,000.
    EXPECT_EQ(cell(a, tax, "amount"), QStringLiteral("90,000"));
    EXPECT_EQ(cell(a, 1 - tax, "amount"), QStringLiteral("-40,000"));
    EXPECT_EQ(a->item(tax, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(v->sums.sum_arzesh->text(), QStringLiteral("90,000"));
    EXPECT_EQ(v->sums.sum_sayer->text(), QStringLiteral("-40,000"));
    EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The final total adds both factors to the lines: 2,000,000 + 90,000 - 40,000 = 2,050,000. The
    // plain amount total stays free of them.
    EXPECT_EQ(v->sums.sum_amount_f->text(), QStringLiteral("2,050,000"));
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("2,000,000"));
    // Nothing of it is stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT amount FROM sale_sanad_add_menus WHERE serial = '1'")).toInt(), 5);
}

// The tax follows each line's part whatever its code holds: the separators
// and the escape of the codes' look-up, a code no part has, a padded code.
TEST_F(kharid_sanad_view_test, the_tax_follows_each_lines_part_whatever_its_code_holds) {
    struct code_case {
        const char* stored;  // the line's code
        int arzesh;          // its part's; -1: no part of its own
        const char* amount;
    };
    // Tabs around a code are blanks the grid trims; a code named twice is
    // one part.
    const code_case cases[] = {{"A;1", 0, "1"},      {"B\\;", 1, "10"},       {"C:D", 0, "100"},
                               {"\\.", 0, "1000"},   {"N", -1, "10000"},      {" P ", 0, "100000"},
                               {"E\\\\", 1, "1000000"}, {";", 0, "10000000"}, {"\tT\t", 0, "100000000"},
                               {"C:D", -1, "1000000000"}};
    std::vector<line> lines;
    int radif = 0;
    for (const code_case& c : cases) {
        lines.push_back({++radif, QString::fromUtf8(c.stored), QStringLiteral("1"), QString::fromLatin1(c.amount)});
        // The part is stored under the trimmed code while the line keeps its blanks, so a padded
        // line must still find its part. A case with -1 stores nothing here; the second C:D relies
        // on the part made by the first one.
        if (c.arzesh >= 0)
            part(QString::fromUtf8(c.stored).trimmed(), c.arzesh);
    }
    invoice(82, lines);
    // The whole taxable total as the tax.
    definition(QStringLiteral("1"), QStringLiteral("ارزش افزوده"), QStringLiteral("100"), 1, 1);
    applied(82, QStringLiteral("1"), QStringLiteral("0"));
    kharid_sanad_view* v = open_invoice(82);
    ASSERT_NE(v, nullptr);
    // The zeros in 1,110,101,101 stand for the amounts 10, 10,000 and 1,000,000: the two exempt
    // parts and the code N, which has no part and so is not taxed. The repeated C:D line
    // contributes its 1,000,000,000, because it shares the taxable part of the first.
    EXPECT_EQ(v->sums.sum_arzesh->text(), QStringLiteral("1,110,101,101"));
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,111,111,111"));
}

TEST_F(kharid_sanad_view_test, a_positive_other_factor_shows_blue) {
    invoice(81, {{1, QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("1000")}});
    // With a rate of 0 there is nothing to compute from the lines, so the applied amount of 250.5
    // is used as stored.
    definition(QStringLiteral("3"), QStringLiteral("حمل"), QStringLiteral("0"), 1, 0);
    applied(81, QStringLiteral("3"), QStringLiteral("250.5"));
    kharid_sanad_view* v = open_invoice(81);
    ASSERT_NE(v, nullptr);
    // Rounding happens at display: 250.5 shows as 251, and 1,000 + 250.5 = 1,250.5 shows as 1,251.
    EXPECT_EQ(v->sums.sum_sayer->text(), QStringLiteral("251"));
    EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(v->sums.sum_amount_f->text(), QStringLiteral("1,251"));
}

TEST_F(kharid_sanad_view_test, a_missing_invoice_says_so_shows_the_empty_screen_and_cannot_be_answered) {
    // A referral for invoice 77 exists and is made current although the invoice itself is never
    // stored. The disabled save button further down thus comes from the missing invoice and not
    // from a missing referral.
    refer(21, 77, 41);
    cartable_on(0, 41);
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral(" 77") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->mserial->isEnabled());
    EXPECT_FALSE(v->mfactor->isEnabled());
    // The display enables the final button again, on the picture of a draft.
    EXPECT_TRUE(v->final->isEnabled());
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    click_tab(v->SSTab2, 1);
    ASSERT_NE(v->SSDBGrid3, nullptr);
    EXPECT_EQ(v->SSDBGrid3->data_row_count(), 0);
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("0.0"));
    // An empty invoice leaves the money totals blank, while the quantity total is written as 0.0.
    // The label of the other factors is red here too: blue is kept for a positive sum.
    for (QLabel* l : {v->sums.sum_amount, v->sums.sum_sayer, v->sums.sum_arzesh, v->sums.sum_amount_f})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A view that found no invoice must not be logged as a viewing.
    EXPECT_EQ(log_rows(QStringLiteral("رويت")), 0);
    EXPECT_FALSE(v->reply.m_save->isEnabled());
    click_tab(v->SSTab2, 3);
    ASSERT_NE(v->mnasab, nullptr);
    EXPECT_EQ(v->mdate_pool->date_text(), QStringLiteral("    /  /  "));
    for (QWidget* w : std::initializer_list<QWidget*>{v->mnum_barnameh, v->mdate_distribute, v->mdate_pool, v->mnasab})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(v->mnasab->isChecked());
}

TEST_F(kharid_sanad_view_test, the_delivery_page_shows_the_invoices_delivery_data_under_the_settings_captions) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // The update has no WHERE clause, which works because this test stores a single invoice. The
    // driver's name carries blanks at both ends to check that the field shows it trimmed.
    db().exec(QStringLiteral("UPDATE sale_book SET name_driver = ' علي ', car_driver = '12ب345', "
                             "num_distribute = 'D-4', date_distribute = '1403/02/01', date_pool = '1403/03/01', "
                             "num_gomrok = 'G-7', num_barnameh = 'B-9', nasab = 1"));
    db().exec(QStringLiteral("INSERT INTO kharid_setup (company, takmil3) VALUES (1, 'راننده')"));
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mnasab, nullptr);  // made when its page is first shown
    click_tab(v->SSTab2, 3);
    ASSERT_NE(v->mnasab, nullptr);
    EXPECT_EQ(v->mname_driver->text(), QStringLiteral("علي"));
    EXPECT_EQ(v->mcar_driver->text(), QStringLiteral("12ب345"));
    EXPECT_EQ(v->mnum_distribute->text(), QStringLiteral("D-4"));
    EXPECT_EQ(v->mdate_distribute->date_text(), QStringLiteral("1403/02/01"));
    EXPECT_EQ(v->mdate_pool->date_text(), QStringLiteral("1403/03/01"));
    EXPECT_EQ(v->mnum_gomrok->text(), QStringLiteral("G-7"));
    EXPECT_EQ(v->mnum_barnameh->text(), QStringLiteral("B-9"));
    EXPECT_TRUE(v->mnasab->isChecked());
    EXPECT_TRUE(v->mnasab->isEnabled());
    // The setup columns count from 1 and the array from 0, so the caption in takmil3 lands in
    // mtakmil[2].
    EXPECT_EQ(v->mtakmil[2]->text(), QStringLiteral("راننده"));
}

TEST_F(kharid_sanad_view_test, a_referred_invoice_opened_from_the_pending_list_is_logged_and_its_rejection_answers_it) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    refer(21, 77, 41);
    // Seeds the inbox with serial 57, so that the message made by the reply gets the next number
    // and can be looked up as 58 below.
    db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, company, girandeh, pasokh) VALUES (57, 1, 'X', 'old')"));
    // Confirms the yes/no question raised while the reply is saved. It has to be set before the
    // save button is clicked, since the question comes up within that click.
    answer = [](QWidget* f) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(f))
            q->m_ok->click();
    };
    kharid_sanad_view* v = open_from_cartable(41);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("77"));
    EXPECT_EQ(log_rows(QStringLiteral("رويت")), 1);
    // The expected text is matched blank for blank: one piece ends with a space and the number
    // begins with another, so two spaces stand before 77.
    EXPECT_EQ(log_attach(QStringLiteral("رويت")), QStringLiteral(" فاکتور خريد به شماره سريال ") + QStringLiteral(" 77") +
                                                      QStringLiteral(" ارجاع شده از ") + QStringLiteral("A"));
    ASSERT_TRUE(v->reply.m_save->isEnabled());
    click_tab(v->SSTab2, 4);
    ASSERT_NE(v->history.SSDBGrid_auto, nullptr);
    EXPECT_TRUE(v->history.SSDBGrid_auto->isVisible());
    ASSERT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    EXPECT_EQ(v->SSTab2->count(), 7);
    EXPECT_EQ(v->SSTab2->tabText(2), QStringLiteral("اطلاعات ثبت"));
    EXPECT_EQ(v->SSTab2->tabText(3), QStringLiteral("اطلاعات تکميلي"));
    EXPECT_EQ(v->SSTab2->tabText(4), QStringLiteral("اتوماسيون"));
    EXPECT_EQ(v->SSTab2->tabText(5), QStringLiteral("تاييد سند"));
    EXPECT_EQ(v->SSTab2->tabText(6), QStringLiteral("سامانه"));

    v->SSTab2->setCurrentIndex(5);
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("عدم تاييد سند"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // Closing leaves the view waiting for deferred deletion, and no event loop runs here to carry
    // it out. Flushing those events lets the look-up see the form gone; v must not be used
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(form), nullptr);

    const db::row_set arja = db().query(QStringLiteral("SELECT pasokh, ok FROM dabir_auto_arja"));
    ASSERT_EQ(arja.record_count(), 1);
    EXPECT_EQ(arja.rows()[0].value(0).toString(), QStringLiteral("عدم تاييد سند"));
    // A rejection stores ok as 0 together with the text that the button put into the reply field.
    EXPECT_EQ(arja.rows()[0].value(1).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 58")).toString(),
              QStringLiteral("فاکتور خريد به شماره سريال ") + QStringLiteral("77") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_attach(QStringLiteral("پاسخ")), QStringLiteral(" فاکتور خريد به شماره سريال ") + QStringLiteral(" 77") +
                                                      QStringLiteral(" ارسال شده از ") + QStringLiteral("A"));
}

TEST_F(kharid_sanad_view_test, a_second_opening_brings_the_view_forward_on_its_invoice_and_esc_closes_it) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    invoice(78, {{1, QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("20")}});
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    // One view exists per form name. Asking for 78 while 77 is open returns the same object and
    // leaves 77 in it; 78 appears once the first view has been closed and deleted.
    EXPECT_EQ(open_invoice(78), v);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("77"));
    QTest::keyClick(v->mattach, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(form), nullptr);
    EXPECT_EQ(open_invoice(78)->mserial->text(), QStringLiteral("78"));
}

TEST_F(kharid_sanad_view_test, the_stock_and_voucher_buttons_test_existence_then_the_right) {
    // The last three arguments select the caption of the stock number, the stock document and the
    // voucher. With 0 the caption names a receipt, with 1 in the first test it names an issue, and
    // the button here looks for receipt 125.
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}}, 0, 125, 0);
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Label36->text(), QStringLiteral("رسيد انبار"));
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    EXPECT_EQ(startup::loaded_form(QStringLiteral("stock_resid_view")), nullptr);
    // An issue of that number is no receipt.
    store_document(2, 125, {QStringLiteral("1")});
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    store_document(1, 125, {QStringLiteral("1")});
    startup::login_state_mut().right_amkan_royat = false;
    // Counts notices from here because shown.back() alone cannot tell a new notice from a repeat.
    // Two refused clicks give before + 2, and the later voucher click with the right restored must
    // leave that count unchanged.
    const int before = static_cast<int>(shown.size());
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" رويت سند امكان پذير نيست ") +
                                QStringLiteral("\r\r") + QStringLiteral("براي انجام اين عمل دسترسي لازم را نداريد"));
    // hasab 0: the voucher button opens nothing; without the right it says so.
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + viewers::texts::no_viewing_right);
    EXPECT_EQ(static_cast<int>(shown.size()), before + 2);
    startup::login_state_mut().right_amkan_royat = true;
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(shown.size()), before + 2);
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    auto* receipt = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_resid_view"));
    ASSERT_NE(receipt, nullptr);
    // The number travels to the stock viewer through the shared to_show state, so both that state
    // and the opened form are checked.
    EXPECT_EQ(startup::to_show().resid_to_show, 125);
    EXPECT_EQ(receipt->mserial->text(), QStringLiteral("125"));
}

TEST_F(kharid_sanad_view_test, the_voucher_button_looks_for_the_tracking_number_of_the_company) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}}, 1, 0, 9);
    // A near match: serial and tracking number are both 9, but the row belongs to company 2, so
    // the button must still report that no document exists.
    db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, company, paygir) VALUES (9, 2, 9)"));
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MHASAB->text(), QStringLiteral("9"));
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + viewers::texts::no_such_document);
    // This voucher has serial 3 and tracking number 9. Finding it shows that the search goes by
    // paygir, and the number passed on is 9, not 3.
    db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, company, paygir) VALUES (3, 1, 9)"));
    const auto notices = shown.size();
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    // The company's voucher opens in the voucher viewer, without a notice.
    EXPECT_EQ(shown.size(), notices);
    EXPECT_EQ(startup::to_show().hasab_sanad_to_show, 9);
    EXPECT_NE(startup::loaded_form(QStringLiteral("hasab_sanad_view")), nullptr);
}

TEST_F(kharid_sanad_view_test, the_settings_rows_are_made_and_hide_the_optional_columns_whatever_the_layout_file_says) {
    invoice(77, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    // No setup was inserted, so these rows were made by opening the view. They carry default
    // captions, such as the one read from mtakmil[0] just below.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kharid_setup WHERE company = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = 1")), 1);
    click_tab(v->SSTab2, 3);
    EXPECT_EQ(v->mtakmil[0]->text(), QStringLiteral("شماره بارنامه"));
    const QString layout = home.path() + QStringLiteral("/kharid_sanad_view.grd");
    ASSERT_TRUE(QFile::exists(layout));
    const char* optional[] = {"dish",      "dish_serial", "center", "projeh",   "expire_date",
                              "tolid_date", "lot_number", "gharar", "dabir",    "no_dabir",
                              "dollar",    "dollar_convert", "no_dollar"};
    ui::item_grid* g = v->SSDBGRID1;
    // A layout saved with every column shown.
    for (const char* c : optional)
        g->setColumnHidden(g->column_of(QString::fromLatin1(c)), false);
    // Writes to the path the view itself uses, so the next opening meets a layout that contradicts
    // the settings. The settings must win and hide the columns again.
    ASSERT_TRUE(g->save_layout(layout));
    // The view has to be unloaded before the settings change, since a second opening would merely
    // return the one already loaded. Both v and g are then fetched anew, as the old pointers
    // belong to the unloaded view.
    unload_all_forms();
    db().exec(QStringLiteral("UPDATE stock_setup SET dish_name = 'ظرف'"));
    db().exec(QStringLiteral("UPDATE kharid_setup SET takmil1 = 'بارنامه', title_red = 'قرمز'"));
    v = open_invoice(77);
    g = v->SSDBGRID1;
    for (const char* c : optional)
        EXPECT_TRUE(g->isColumnHidden(g->column_of(QString::fromLatin1(c)))) << c;
    EXPECT_FALSE(g->isColumnHidden(g->column_of(QStringLiteral("part"))));
    EXPECT_EQ(g->horizontalHeaderItem(g->column_of(QStringLiteral("dish")))->text(), QStringLiteral("ظرف"));
    click_tab(v->SSTab2, 3);
    EXPECT_EQ(v->mtakmil[0]->text(), QStringLiteral("بارنامه"));
    EXPECT_EQ(v->mcontrol_red->text(), QStringLiteral("قرمز"));
    unload_all_forms();
    // Seven flags bring back thirteen columns, so some flags govern a group: dish_serial,
    // tolid_date, lot_number, no_dabir, dollar_convert and no_dollar have no flag set by their own
    // name here.
    db().exec(QStringLiteral("UPDATE kharid_setup SET dish = 1, center = 1, projeh = 1, expire_date = 1, gharar = 1, "
                             "dabir = 1, dollar = 1"));
    v = open_invoice(77);
    g = v->SSDBGRID1;
    for (const char* c : optional)
        EXPECT_FALSE(g->isColumnHidden(g->column_of(QString::fromLatin1(c)))) << c;
}

TEST_F(kharid_sanad_view_test, packs_typed_into_a_line_take_the_pack_factor_of_its_stored_part) {
    invoice(78, {{1, QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("10")},
                 {2, QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("10")}});
    part(QStringLiteral("S"), 0);
    pack_factor(QStringLiteral("S"), QStringLiteral("12.25"));
    part(QStringLiteral("N"), 0);  // no pack factor
    kharid_sanad_view* v = open_invoice(78);
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    // The fee is typed first so that the amount can be worked out as soon as the quantity changes.
    for (int row : {0, 1})
        test_support::type_cell(g, row, g->column_of(QStringLiteral("fee")), QStringLiteral("10"));
    // 2 packs of 12.25 are 24.5 units, at 10 an amount of 245.
    test_support::type_cell(g, 0, g->column_of(QStringLiteral("carton")), QStringLiteral("2"));
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("24.5"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("245"));
    // Part N has no pack factor, so the typed 2 packs leave the quantity at 1 and the amount at 1
    // x 10 = 10.
    test_support::type_cell(g, 1, g->column_of(QStringLiteral("carton")), QStringLiteral("2"));
    EXPECT_EQ(cell(g, 1, "quantity"), QStringLiteral("1"));
    EXPECT_EQ(cell(g, 1, "amount"), QStringLiteral("10"));
}

TEST_F(kharid_sanad_view_test, the_masked_line_columns_take_only_what_their_masks_let_in) {
    invoice(79, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // These flags show optional columns that the default settings hide, so that the masked ones
    // among them can be typed into.
    db().exec(QStringLiteral("INSERT INTO kharid_setup (company, expire_date, gharar, dabir, dollar) VALUES (1, 1, 1, 1, 1)"));
    kharid_sanad_view* v = open_invoice(79);
    ASSERT_NE(v, nullptr);
    activate(v);
    type_into_masked_columns(v->SSDBGRID1, 0);
}

// Figures whose places their pictures round away are read back exact when
// the totals are worked out again from the grid.
TEST_F(kharid_sanad_view_test, the_totals_from_the_grid_keep_the_places_the_cells_do_not_show) {
    // 1000.4 + 0.4 = 1000.8 is shown as 1,001. Adding the displayed cells instead would give 1,000
    // + 0 = 1,000, so the expected total fails if the sum is ever taken from rounded texts.
    invoice(78, {{1, QStringLiteral("S"), QStringLiteral("1.5"), QStringLiteral("1000.4")},
                 {2, QStringLiteral("S"), QStringLiteral("2"), QStringLiteral("0.4")}});
    kharid_sanad_view* v = open_invoice(78);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "amount"), QStringLiteral("1,000"));
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,001"));
    activate(v);
    // Entering the grid and then clicking another field is what sets off the recomputation;
    // nothing is edited in between, so the totals must come out as they were.
    v->SSDBGRID1->setFocus();
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,001"));
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("3.5"));
}

TEST_F(kharid_sanad_view_test, the_line_grid_recomputes_on_screen_totals_when_left_and_stores_nothing) {
    invoice(77, {{1, QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("3000")},
                 {2, QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("1000")}});
    part(QStringLiteral("S"), 0);
    part(QStringLiteral("E"), 1);
    definition(QStringLiteral("1"), QStringLiteral("ارزش افزوده"), QStringLiteral("10"), 1, 1);
    applied(77, QStringLiteral("1"), QStringLiteral("0"));
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("4,000"));
    EXPECT_EQ(v->sums.sum_arzesh->text(), QStringLiteral("300"));
    // The view in front, as the user works in it.
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    const int quantity = g->column_of(QStringLiteral("quantity"));
    const int fee = g->column_of(QStringLiteral("fee"));

    // A letter in the quantity column beeps and is dropped.
    const int beeps_before = beeps;
    test_support::type_cell(g, 0, quantity, QStringLiteral("4x"));
    EXPECT_EQ(beeps, beeps_before + 1);
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("4"));
    test_support::type_cell(g, 0, fee, QStringLiteral("1250"));
    // The amount of the row follows at once, 4 x 1250 = 5,000, whereas the totals below still hold
    // the 4,000 from loading.
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("5,000"));
    // The totals wait for the focus to leave the grid.
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("4,000"));
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    // Leaving the grid gives 5,000 + 1,000 = 6,000, and the 10% tax covers the 5,000 of S alone,
    // which is 500.
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("6,000"));
    EXPECT_EQ(v->sums.sum_arzesh->text(), QStringLiteral("500"));
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("5.0"));

    // A line deleted goes without a question; leaving the grid lowers the totals.
    g->setFocus();
    // The row is selected by its header first, so that Delete removes the whole line and not the
    // content of a cell.
    test_support::click_row_header(g, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_EQ(g->data_row_count(), 1);
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("1,000"));
    // The remaining line is of the exempt part E, so the tax is zero and its label goes blank.
    EXPECT_EQ(v->sums.sum_arzesh->text(), QString());
    EXPECT_EQ(v->sums.sum_amount_f->text(), QStringLiteral("1,000"));

    // Nothing was stored: the reopened view shows the invoice as it is.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_book_radif WHERE serial = 77")), 2);
    unload_all_forms();
    v = open_invoice(77);
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 2);
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("4,000"));
}

TEST_F(kharid_sanad_view_test, enter_moves_on_like_tab_and_a_line_typed_into_the_new_row_line_joins_the_totals) {
    invoice(77, {{1, QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("3000")}});
    part(QStringLiteral("S"), 0);
    part(QStringLiteral("N"), 0);
    kharid_sanad_view* v = open_invoice(77);
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGRID1;
    const int quantity = g->column_of(QStringLiteral("quantity"));
    const int carton = g->column_of(QStringLiteral("carton"));

    // Enter leaves the cell for the next one of the row, as Tab does.
    test_support::type_cell(g, 0, g->column_of(QStringLiteral("fee")), QStringLiteral("1000"));
    // Return is passed as the key that ends the typing. Focus must land on carton, the column
    // after quantity, and stay in row 0.
    test_support::type_cell(g, 0, quantity, QStringLiteral("2"), Qt::Key_Return);
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("2,000"));
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->currentIndex().column(), carton);

    // The empty line under the last row starts a new line, worked out as typed.
    ASSERT_EQ(g->data_row_count(), 1);
    // Row 1 is the empty entry line, which data_row_count leaves out. Typing a part code there
    // turns it into a document row, and the count goes from 1 to 2.
    test_support::type_cell(g, 1, g->column_of(QStringLiteral("part")), QStringLiteral("N"));
    ASSERT_EQ(g->data_row_count(), 2);
    test_support::type_cell(g, 1, quantity, QStringLiteral("4"), Qt::Key_Return);
    test_support::type_cell(g, 1, g->column_of(QStringLiteral("fee")), QStringLiteral("250"), Qt::Key_Return);
    EXPECT_EQ(cell(g, 1, "amount"), QStringLiteral("1,000"));
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    // The new line counts like a loaded one: 2 x 1,000 + 4 x 250 = 3,000 in amount and 2 + 4 = 6.0
    // in quantity, while the table still holds its single stored line.
    EXPECT_EQ(v->sums.sum_amount->text(), QStringLiteral("3,000"));
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("6.0"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_book_radif WHERE serial = 77")), 1);
}

}  // namespace
