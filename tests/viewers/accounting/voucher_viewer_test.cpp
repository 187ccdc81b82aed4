/*
 * Checks the voucher viewer as it is reached in three ways: from a referral in the cartable, from
 * another viewer's link, and by its form name with a tracking number left in startup::to_show().
 * The fixture writes vouchers with their lines and opens the form, which reads the number when it
 * loads, so the number must be set first. A voucher has two numbers, the serial that keys its
 * lines and pages and the paygir it is opened by, and the standard one has 7 and 12 so that a
 * mix-up shows. What an answer or a viewing leaves behind is checked in the database, and notices
 * through the list shown.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/accounting/voucher_viewer.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::accounting::voucher_viewer;
namespace col = viewers::accounting::column;

namespace {

// One line of a voucher as a test writes it. The first three values have no defaults and are given
// in braces, as in {2, 0, 1000000}; the rest describe a plain line on account 10101 that points to
// no document, where 0 stands for none.
struct voucher_line {
    int radif;
    qint64 debit, credit;
    QString number3 = QStringLiteral("101"), number4 = QStringLiteral("10101"), number5 = QStringLiteral("");
    // The value 1 makes the viewer treat the line's purchase number as a purchase return.
    int dabir = 0;
    qint64 kharid = 0, sale = 0, anbar = 0;
    // These pick the captions of the store and cash links: no_anbar 1 is a receipt and 0 an issue,
    // no_nagad 3 is a cheque received.
    int no_anbar = 0, no_nagad = 0;
    QString center = QString();
};

class voucher_viewer_test : public viewer_test {
protected:
    void SetUp() override {
        viewer_test::SetUp();
        // A yes/no question is answered with yes by clicking its button; other forms are left as
        // they are.
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
        // Lines stored out of their order: the viewer shows them by radif.
        voucher(7, 12, {{2, 0, 1000000}, {1, 1500000, 0}});
        // These two names are what the viewer shows for the current line: level 3 as the group's
        // name and level 4 as the account's.
        db().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, number3, name, level_hasab) "
                                 "VALUES (1, '101', '101', 'دارايي جاري', 3), (1, '10101', '101', 'صندوق', 4)"));
    }
    // The head is keyed by serial and the lines repeat it, while paygir is stored in the head
    // alone. Lines are inserted in the order given, so a test can store them out of sequence.
    void voucher(qint64 serial, qint64 paygir, const std::vector<voucher_line>& lines, const QString& final = QStringLiteral("1")) {
        db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, paygir, company, date, final, station, copy) "
                                 "VALUES (?, ?, 1, '1403/01/20', ?, 'عمومي', 1)"),
                  {serial, paygir, final});
        for (const voucher_line& l : lines)
            db().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, company, radif, debit, credit, number3, "
                                     "number4, number5, explain, dabir, kharid, sale, anbar, no_anbar, no_nagad, center) "
                                     "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ' شرح ', ?, ?, ?, ?, ?, ?, ?)"),
                      {serial, l.radif, l.debit, l.credit, l.number3, l.number4, l.number5, l.dabir, l.kharid, l.sale,
                       l.anbar, l.no_anbar, l.no_nagad, l.center});
    }
    // Opens the voucher of referral 41 the way the cartable does, so the viewer knows its referral
    // and can be answered. A test calls refer with that number first, as the current item is
    // dereferenced without a check.
    voucher_viewer* open_from_cartable(int tab = 0) {
        cartable_on(tab, 41);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), static_cast<cartable::cartable_tab>(tab), item, {});
        return startup::loaded_form_as<voucher_viewer>(QStringLiteral("hasab_sanad_view"));
    }
    voucher_viewer* open_voucher(qint64 paygir) {
        // The number travels through shared state and not as an argument, so it must be written
        // before show_form. A form that is already loaded stays on its own voucher.
        startup::to_show().hasab_sanad_to_show = double(paygir);
        startup::show_form(QStringLiteral("hasab_sanad_view"));
        return startup::loaded_form_as<voucher_viewer>(QStringLiteral("hasab_sanad_view"));
    }
    // The viewer in front inside the main window, which has the focus.
    void in_front(QWidget* v) {
        // Focus in and out events, on which the viewer recalculates its balance, come only in an
        // active window.
        QApplication::setActiveWindow(window.get());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
    }
    bool is_open() {
        // A closed form is deleted through a posted event, so that event is sent before asking
        // whether the form is still loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return startup::loaded_form(QStringLiteral("hasab_sanad_view")) != nullptr;
    }
    // Counts the rows in the places an answer writes to: the inbox, the log and the referrals with
    // a reply text. Equal counts before and after mean nothing was written.
    int written_rows() {
        return count(QStringLiteral("SELECT count(*) FROM dabir_inbox")) +
               count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")) +
               count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''"));
    }
};

TEST_F(voucher_viewer_test, a_referred_voucher_shows_its_lines_totals_and_balance_logs_the_view_and_is_answered) {
    refer(13, 12, 41);
    voucher_viewer* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("سند حسابداري  & حسابداري مالي"));
    EXPECT_EQ(v->mpaygir->text(), QStringLiteral("12"));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("7"));
    ASSERT_EQ(v->SSDBGRID1->data_row_count(), 2);
    // The first row is the line with radif 1, although it was stored second.
    EXPECT_EQ(v->SSDBGRID1->cell(0, col::debit), QStringLiteral("1,500,000"));
    EXPECT_EQ(v->SSDBGRID1->cell(0, col::credit), QString());  // a zero amount shows empty
    EXPECT_EQ(v->SSDBGRID1->cell(1, col::credit), QStringLiteral("1,000,000"));
    EXPECT_EQ(v->SSDBGRID1->cell(0, col::moein_name), QStringLiteral("صندوق"));
    EXPECT_EQ(v->SSDBGRID1->cell(0, col::moein_code), QStringLiteral("101/10101"));
    EXPECT_EQ(v->sum_debit->text(), QStringLiteral("1,500,000"));
    EXPECT_EQ(v->sum_credit->text(), QStringLiteral("1,000,000"));
    // Debit 1,500,000 less credit 1,000,000 leaves 500,000, and the word beside it names the debit
    // side.
    EXPECT_EQ(v->mandeh->text(), QStringLiteral("500,000"));
    EXPECT_EQ(v->con_mandeh->text(), QStringLiteral("بد"));
    EXPECT_EQ(v->colname->text(), QStringLiteral("دارايي جاري"));
    EXPECT_EQ(v->moeinname->text(), QStringLiteral("صندوق"));
    const db::row_set log = db().query(QStringLiteral("SELECT amal, attach, name FROM dabir_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.rows()[0].value(0).toString(), QStringLiteral("رويت"));
    EXPECT_EQ(log.rows()[0].value(1).toString(), QStringLiteral(" سند حسابداري به شماره پيگيري ") + QStringLiteral("12") +
                                                     QStringLiteral(" ارجاع شده از ") + QStringLiteral("A"));

    // The grid has the focus and loses it: the same side word, from the cells.
    in_front(v);
    v->SSDBGRID1->setFocus();
    // The click goes to the middle of a cell in the second row, found through view_index. It puts
    // the grid in use before the focus moves on to the button.
    QTest::mouseClick(v->SSDBGRID1->viewport(), Qt::LeftButton, {},
                      v->SSDBGRID1->visualRect(v->SSDBGRID1->view_index(1, col::moein_name)).center());
    v->mcon_hasab->setFocus();
    EXPECT_EQ(v->con_mandeh->text(), QStringLiteral("بد"));
    EXPECT_EQ(v->mandeh->text(), QStringLiteral("500,000"));

    ASSERT_TRUE(v->reply.m_save->isEnabled());
    // Ticking ok is enough: no reply is typed, and the text stored below is the one that goes with
    // the approval.
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(is_open());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE ok = 1 AND pasokh = ?"),
                    {QStringLiteral("سند تاييد شد")}),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE girandeh = 'A'")).toString(),
              QStringLiteral("سند حسابداري به شماره پيگيري ") + QStringLiteral("12") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("پاسخ")})
                  .toString(),
              QStringLiteral(" سند حسابداري به شماره پيگيري ") + QStringLiteral("12") + QStringLiteral(" ارسال شده از ") +
                  QStringLiteral("A"));
}

TEST_F(voucher_viewer_test, an_answer_without_a_ticked_box_is_refused_and_writes_nothing) {
    refer(13, 12, 41);
    voucher_viewer* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    // Counted after opening, because opening from the cartable has already logged the viewing.
    const int before = written_rows();
    QTest::keyClicks(v->reply.mpasokh, QStringLiteral("a reply"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    EXPECT_EQ(written_rows(), before);
    // A refused answer leaves the form open, so the typed reply is not lost.
    EXPECT_TRUE(is_open());
}

TEST_F(voucher_viewer_test, opened_by_another_viewer_it_writes_no_viewed_row_and_offers_no_answer) {
    refer(13, 12, 41);
    cartable_on(1, 41);  // the answered list: the earlier reply shows, no answer
    voucher_viewer* answered = open_voucher(12);
    ASSERT_NE(answered, nullptr);
    EXPECT_FALSE(answered->reply.m_save->isEnabled());
    unload_all_forms();
    // With no current item left in the cartable, the next opening is a plain viewing without a
    // referral.
    cartable::current().closed();
    const int before = count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control"));
    // The other viewers' voucher button: the kit's rule.
    viewers::press_link(db(), viewers::voucher_link(), 12, [this](const QString& t) { shown << t; });
    voucher_viewer* v = startup::loaded_form_as<voucher_viewer>(QStringLiteral("hasab_sanad_view"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("7"));
    EXPECT_FALSE(v->reply.m_save->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), before);
    // A second opening keeps the voucher on screen.
    voucher(8, 13, {{1, 5, 5}});
    EXPECT_EQ(open_voucher(13), v);
    EXPECT_EQ(v->mpaygir->text(), QStringLiteral("12"));
}

TEST_F(voucher_viewer_test, the_voucher_button_of_another_viewer_refuses_a_number_naming_no_voucher) {
    const QStringList before = shown;
    QStringList notices;
    // The link checks the number before opening the form; the test further down shows that the
    // form itself opens on an unknown number without a word.
    viewers::press_link(db(), viewers::voucher_link(), 99, [&](const QString& t) { notices << t; });
    EXPECT_EQ(notices, QStringList{viewers::texts::no_such_document});
    // Number 12 does exist, so the second refusal can come only from the right that was taken
    // away, and its text differs from the first.
    startup::login_state_mut().right_amkan_royat = false;
    notices.clear();
    viewers::press_link(db(), viewers::voucher_link(), 12, [&](const QString& t) { notices << t; });
    EXPECT_EQ(notices, QStringList{viewers::texts::no_viewing_right});
    EXPECT_EQ(startup::loaded_form(QStringLiteral("hasab_sanad_view")), nullptr);
}

TEST_F(voucher_viewer_test, a_tracking_number_naming_no_voucher_gives_the_cleared_screen_without_a_notice) {
    voucher_viewer* v = open_voucher(55);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    // The cleared screen is not uniform: the serial reads 0 while the tracking number and the
    // totals are blank, and the date box keeps its empty mask.
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(v->mpaygir->text(), QString());
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_FALSE(v->final->isEnabled());
    EXPECT_FALSE(v->mcon_hasab->isEnabled());
    EXPECT_EQ(v->sum_debit->text(), QString());
    // Other entries in the list are allowed; only a message box would be a notice to the user.
    for (const QString& s : shown)
        EXPECT_FALSE(s.startsWith(QStringLiteral("msg_box|"))) << s.toStdString();
}

TEST_F(voucher_viewer_test, a_balanced_voucher_shows_no_side_and_after_the_grid_a_zero) {
    voucher(9, 20, {{1, 700, 0}, {2, 0, 700}});
    voucher_viewer* v = open_voucher(20);
    ASSERT_NE(v, nullptr);
    // The balance is written in two ways: loading leaves a zero blank, while leaving the grid
    // recalculates it from the cells and writes 0.
    EXPECT_EQ(v->mandeh->text(), QString());
    EXPECT_EQ(v->con_mandeh->text(), QString());
    in_front(v);
    v->SSDBGRID1->setFocus();
    ASSERT_TRUE(v->SSDBGRID1->hasFocus());
    v->mcon_hasab->setFocus();
    EXPECT_EQ(v->mandeh->text(), QStringLiteral("0"));
    EXPECT_EQ(v->con_mandeh->text(), QString());
}

// The currency and quantity cells read the same on both back ends, whatever
// scale the column writes its figure with: a zero amount empty, a rate and a
// quantity by their value without trailing zeros.
TEST_F(voucher_viewer_test, the_currency_and_quantity_cells_read_the_same_on_both_back_ends) {
    voucher(9, 20, {{1, 700, 0}, {2, 0, 700}});
    // The voucher helper does not set these columns, so they are written afterwards. Zeros, a
    // whole number and fractions are spread over the two lines so that each column is read once
    // with a zero and once with a value.
    db().exec(QStringLiteral("UPDATE hasab_sanad_radif SET dollar = 0, dollar_change = 42000, quantity = 0, "
                             "quantity_change = 2.5 WHERE serial = 9 AND radif = 1"));
    db().exec(QStringLiteral("UPDATE hasab_sanad_radif SET dollar = 12.5, dollar_change = 0, quantity = 3, "
                             "quantity_change = 0 WHERE serial = 9 AND radif = 2"));
    refer(13, 20, 41);
    voucher_viewer* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->SSDBGRID1->data_row_count(), 2);
    // Inside this test the struct's name hides the fixture's list of notices, which is not needed
    // here.
    struct shown {
        int row, column;
        const char* text;
    };
    // Zero is not treated alike: the two currency columns show it blank, the two quantity columns
    // as "0". The rate 42000 also comes without the thousands comma that the debit and credit
    // cells carry.
    for (const shown& c : {shown{0, col::dollar, ""}, shown{0, col::dollar_change, "42000"}, shown{0, col::quantity, "0"},
                           shown{0, col::quantity_change, "2.5"}, shown{1, col::dollar, "12.5"},
                           shown{1, col::dollar_change, ""}, shown{1, col::quantity, "3"},
                           shown{1, col::quantity_change, "0"}, shown{0, col::debit, "700"}, shown{0, col::credit, ""}}) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
        EXPECT_EQ(v->SSDBGRID1->cell(c.row, c.column), QString::fromLatin1(c.text));
    }
}

TEST_F(voucher_viewer_test, the_codes_button_does_nothing_before_the_first_activation_then_switches) {
    startup::to_show().hasab_sanad_to_show = 12;
    // Built directly and never shown, so it is not activated; its button must leave the caption
    // and the columns as they were.
    voucher_viewer unshown;
    QTest::mouseClick(unshown.mcon_hasab, Qt::LeftButton);
    EXPECT_EQ(unshown.mcon_hasab->text(), QStringLiteral("كد حساب"));
    EXPECT_TRUE(unshown.SSDBGRID1->isColumnHidden(col::moein_code));

    voucher_viewer* v = open_voucher(12);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->viewer_activated());
    QTest::mouseClick(v->mcon_hasab, Qt::LeftButton);
    // The caption names what the next press will bring, not what is on screen: while codes are
    // shown it offers the names, and the other way round.
    EXPECT_EQ(v->mcon_hasab->text(), QStringLiteral("نام حساب"));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(col::moein_code));
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(col::moein_name));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(col::taf_code));
    EXPECT_EQ(v->names_or_codes, QStringLiteral("1"));
    QTest::mouseClick(v->mcon_hasab, Qt::LeftButton);
    EXPECT_EQ(v->mcon_hasab->text(), QStringLiteral("كد حساب"));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(col::moein_name));
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(col::moein_code));
}

TEST_F(voucher_viewer_test, the_picture_tab_shows_the_pages_of_the_voucher_number_not_of_its_tracking_number) {
    page(1, 7, 1, png_bytes(Qt::red, 10));
    page(1, 7, 2, png_bytes(Qt::red, 20));
    // A page under the tracking number 12. If the tab looked pages up by that number, it would
    // find this one instead of the two of voucher 7.
    page(1, 12, 1, png_bytes(Qt::red, 30));
    voucher_viewer* v = open_voucher(12);
    ASSERT_NE(v, nullptr);
    in_front(v);
    ASSERT_TRUE(v->viewer_activated());
    v->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(v->pages->page_document(), 7);
    EXPECT_EQ(v->pages->current_page(), 1);
    // Two presses from page 1 of 2: the second finds no further page and stays on the last one.
    QTest::mouseClick(v->pages->picture_next, Qt::LeftButton);
    QTest::mouseClick(v->pages->picture_next, Qt::LeftButton);
    EXPECT_EQ(v->pages->current_page(), 2);
}

TEST_F(voucher_viewer_test, the_current_line_names_its_documents_and_the_links_open_or_refuse_them) {
    // The purchase return viewer, or a stand-in where it is not part of the program.
    if (!startup::is_registered(QStringLiteral("kharid_return_view")))
        register_child(QStringLiteral("kharid_return_view"));
    // The line points at purchase return 45 and sits on an account marked as foreign currency, so
    // it should change the purchase caption and bring out the currency columns.
    voucher_line purchase_return{1, 10, 0};
    purchase_return.dabir = 1;
    purchase_return.kharid = 45;
    purchase_return.number4 = QStringLiteral("20202");  // an account in foreign currency
    db().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab, c_dollar) "
                             "VALUES (1, '20202', 'ارزي', 4, '1')"));
    voucher_line receipt{2, 0, 10};
    receipt.anbar = 9;
    receipt.no_anbar = 1;
    receipt.no_nagad = 3;
    voucher_line plain{3, 0, 0};
    // Three lines in a row, so that moving between them shows which captions are set anew and
    // which remain from the line before.
    voucher(30, 31, {purchase_return, receipt, plain});
    voucher_viewer* v = open_voucher(31);
    ASSERT_NE(v, nullptr);
    // The first line is current as soon as the voucher opens, so its captions are there without a
    // click.
    EXPECT_EQ(v->Label_kharid->text(), QStringLiteral("مرجوعي خريد"));
    EXPECT_EQ(v->Label_forosh->text(), QStringLiteral("مرجوعي فروش"));
    EXPECT_EQ(v->MKHARID->text(), QStringLiteral("45"));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(col::dollar));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(col::no_dollar));
    QTabWidget* lower = v->SSTab2;
    lower->setCurrentIndex(1);
    // No purchase return 45 yet.
    QTest::mouseClick(v->SSCommand9, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" خطا اين شماره فاکتور مرجوعي خريد وجود ندارد "));
    // Only the row with serial 45 and kind 8 was lacking; the same press that was refused now
    // opens the viewer and hands it the number through to_show.
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company) VALUES (45, 8, 1)"));
    QTest::mouseClick(v->SSCommand9, Qt::LeftButton);
    EXPECT_NE(startup::loaded_form(QStringLiteral("kharid_return_view")), nullptr);
    EXPECT_EQ(startup::to_show().kharid_sanad_to_show, 45);

    // The receipt line: its store link, and the cash caption it names.
    v->SSDBGRID1->setCurrentCell(1, col::moein_name);
    EXPECT_EQ(v->Label_anbar->text(), QStringLiteral("رسيد انبار"));
    EXPECT_EQ(v->Label_nagad->text(), QStringLiteral("دريافت چک"));
    EXPECT_EQ(v->Label_kharid->text(), QStringLiteral("خريد"));
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(col::dollar));
    // Taken before two presses of which just the first may add a notice, so the count ends one
    // higher.
    const int notices = shown.size();
    QTest::mouseClick(v->SSCommand12, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" خطا اين شماره رسيد انبار وجود ندارد "));
    // Without the viewing right a link does nothing, without a word.
    startup::login_state_mut().right_amkan_royat = false;
    QTest::mouseClick(v->SSCommand12, Qt::LeftButton);
    EXPECT_EQ(shown.size(), notices + 1);
    // A line of no cash kind keeps the caption; no store kind is an issue.
    v->SSDBGRID1->setCurrentCell(2, col::moein_name);
    EXPECT_EQ(v->Label_nagad->text(), QStringLiteral("دريافت چک"));
    EXPECT_EQ(v->Label_anbar->text(), QStringLiteral("حواله انبار"));
}

}  // namespace
