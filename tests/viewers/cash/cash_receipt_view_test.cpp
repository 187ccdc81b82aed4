/*
 * Drives the cash receipt view through the cartable and by direct number, and checks what it
 * shows, logs and writes back. SetUp stores receipt 40 with its lookups, invoices and referral,
 * and installs a handler that answers yes or no questions as the agree flag says. Replies travel
 * from the view's reply page to the referral, the inbox and the callback registered on the current
 * cartable item, where the written list records them. Tests that need other data change the rows
 * before the view opens, or add a second receipt, 41.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/cash/nagad_sanad_res_nagad_view.h"
#include "viewers/kit/page_tab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::cash::nagad_sanad_res_nagad_view;

namespace {

const QString form_name = QStringLiteral("nagad_sanad_res_nagad_view");

// Holds one receipt in the pending list of the user, plus the ways to open it and to read back the
// grids and the log.
class cash_receipt_view_test : public viewer_test {
protected:
    void SetUp() override {
        viewer_test::SetUp();
        // Receipt 40 is what the invoice rows and the referral below refer to by number.
        receipt(40);
        db().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, no_person, company) "
                                 "VALUES ('P1', 'رضايي', 'علي', 1, 1)"));
        db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, no_hasab, company) VALUES (7, 'صندوق مركزي', 2, 1)"));
        db().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('C1', 'توليد', 1)"));
        db().exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, company) VALUES ('J1', 'سوله', 1)"));
        // The values are forosh, kharid, amount, year flag and return flag. F2 and 13 share one
        // row, so that row appears in both grids, with two lines expected in each.
        const QVariantList invoices[] = {
            {QStringLiteral("F1"), QString(), 500, 0, 0},
            {QString(), QStringLiteral("12"), 300, -1, -1},
            {QStringLiteral("F2"), QStringLiteral("13"), 200, 0, -1},
        };
        for (const QVariantList& r : invoices)
            db().exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, forosh, kharid, amount, ") +
                          db::identifier(QStringLiteral("year")) +
                          QStringLiteral(", no_kharid_forosh, company) VALUES (40, 1, ?, ?, ?, ?, ?, 1)"),
                      r);
        refer(14, 40, 41);
        // The handler reads agree when a question appears and not when it is installed, so a test
        // can change its mind halfway. Forms other than a yes or no question are left alone here.
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                (agree ? q->m_ok : q->m_cancel)->click();
        };
    }
    // Only the serial varies; a second receipt has the same person, bank and amounts but no
    // invoices or referral of its own. The dollar amount is bound as the text 1234.567 so that its
    // third decimal is there to be rounded away. babat and attach carry outer spaces to show the
    // trimming.
    void receipt(qint64 serial) {
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, company, date, person, bank, center, "
                                 "projeh, money_res, money_pay, dollar_res, dollar_change, no_dollar, babat, barg, fish, "
                                 "hasab, attach, ") +
                      db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", final, radif) VALUES (?, 1, 1, '1403/01/10', 'P1', 7, 'C1', 'J1', 1500, 0, "
                                     "?, 42000, 'دلار', ' بابت فاکتور ', 12, 'F-9', 0, ' شرح ', 'نقد', '1', 0)"),
                  {serial, QStringLiteral("1234.567")});
    }
    // What the cartable's "رويت فايل" does for its current item of the
    // pending list (tab 0), or its document button "سند" on the answered
    // list (tab 1).
    nagad_sanad_res_nagad_view* open_from_cartable(int tab = 0, qint64 inbox = 41) {
        // This has to come first, since the current item is dereferenced on the next line. The
        // item is then copied, so publishing does not hand the cartable a reference into itself.
        cartable_on(tab, inbox);
        cartable::current_item item = *cartable::current().item();
        // Registered before the view opens, so that a reply saved later finds it. Each call adds
        // the inbox serial and the text, as in "41|text".
        cartable::current().opened([this](qint64 serial, const QString& text) {
            written << QString::number(serial) + QStringLiteral("|") + text;
        });
        cartable::current().publish(static_cast<cartable::cartable_tab>(tab), item);
        // The answered list opens its document by another route than the pending list, but both
        // end in the same form, which is then looked up by name.
        if (tab == 1)
            cartable::show_item_document(db(), &item, {});
        else
            cartable::open_cartable_item(db(), static_cast<cartable::cartable_tab>(tab), item, {});
        return startup::loaded_form_as<nagad_sanad_res_nagad_view>(form_name);
    }
    // What the document buttons of the answered and sent lists do.
    nagad_sanad_res_nagad_view* open_receipt(qint64 number) {
        // The number is passed through shared startup state, so it must be set before show_form
        // loads the view.
        startup::to_show().res_nagad_to_show = double(number);
        startup::show_form(form_name);
        return startup::loaded_form_as<nagad_sanad_res_nagad_view>(form_name);
    }
    bool is_open() {
        // A widget closed with a deferred delete lives on until that event is delivered.
        // Delivering it here keeps the lookup from finding a form that is already on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return startup::loaded_form(form_name) != nullptr;
    }
    // Gives the text of a single entry even if several match; the tests pair it with rows_of where
    // the number of entries matters.
    QString log_text(const QString& amal) {
        return db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {amal}).toString();
    }
    int rows_of(const QString& amal) {
        return count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {amal});
    }
    // A settled-invoice row: its number and amount, then its two flags as
    // ticks ("x" ticked, "-" not; a flag shown as text reads as it).
    static QStringList cells(const ui::item_grid* g, int row) {
        QStringList out{g->cell(row, 0), g->cell(row, 1)};
        for (int c : {2, 3}) {
            const QTableWidgetItem* cell = g->item(row, c);
            // checkState() reads as unticked when an item has no check state at all, so the role
            // is tested first. Otherwise a flag shown as text would pass for an empty box.
            out << (cell->data(Qt::CheckStateRole).isValid() ? QString(cell->checkState() == Qt::Checked ? u'x' : u'-')
                                                             : cell->text());
        }
        return out;
    }
    bool agree = true;
    QStringList written;  // what the reply wrote into the cartable's rows
};

TEST_F(cash_receipt_view_test, a_receipt_referred_to_the_user_opens_from_the_pending_list_in_full) {
    nagad_sanad_res_nagad_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral(" اسناد دريافت نقدي & نقدينگي "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("40"));
    EXPECT_EQ(v->mdate->date_text(), QStringLiteral("1403/01/10"));
    EXPECT_EQ(v->person_list->text(), QStringLiteral("رضايي علي"));
    EXPECT_EQ(v->mbabat->text(), QStringLiteral("بابت فاکتور"));
    EXPECT_EQ(v->mmoney_res->text(), QStringLiteral("1,500"));
    // The stored 1234.567 is rounded to two decimals, while the rate of 42000 is shown as a whole
    // number.
    EXPECT_EQ(v->mDOLLAR_res->text(), QStringLiteral("1,234.57"));
    EXPECT_EQ(v->mdollar_change->text(), QStringLiteral("42,000"));
    EXPECT_EQ(v->mNO_DOLLAR->text(), QStringLiteral("دلار"));
    EXPECT_EQ(v->bank_list->text(), QStringLiteral("صندوق مركزي"));
    EXPECT_EQ(v->center_list->text(), QStringLiteral("توليد"));
    EXPECT_EQ(v->projeh_list->text(), QStringLiteral("سوله"));
    EXPECT_EQ(v->list_hasab_sanad->text(), QString());
    EXPECT_EQ(v->mfish->text(), QStringLiteral("F-9"));
    EXPECT_EQ(v->mbarg->text(), QStringLiteral("12"));
    EXPECT_EQ(v->mattach->toPlainText(), QStringLiteral("شرح"));
    EXPECT_TRUE(v->final->isEnabled());

    ASSERT_EQ(v->SSDBGrid4->data_row_count(), 2);
    EXPECT_EQ(cells(v->SSDBGrid4, 0), (QStringList{"F1", "500", "-", "-"}));
    // F2 is stored with year 0 and return -1, so only the second box is ticked. The same row gives
    // the line of 13 in the purchase grid, with the same ticks.
    EXPECT_EQ(cells(v->SSDBGrid4, 1), (QStringList{"F2", "200", "-", "x"}));
    ASSERT_EQ(v->SSDBGrid5->data_row_count(), 2);
    EXPECT_EQ(cells(v->SSDBGrid5, 0), (QStringList{"12", "300", "x", "x"}));
    EXPECT_EQ(cells(v->SSDBGrid5, 1), (QStringList{"13", "200", "-", "x"}));
    // The ticks are read only: a click on one and Space leave it as it is.
    activate(v);
    // Row 0, column 3 is the return flag of F1, which is unticked, so any change by mouse or
    // keyboard would show as "x".
    const QRect tick = v->SSDBGrid4->visualRect(v->SSDBGrid4->view_index(0, 3));
    QTest::mouseClick(v->SSDBGrid4->viewport(), Qt::LeftButton, {}, tick.center());
    QTest::keyClick(v->SSDBGrid4, Qt::Key_Space);
    EXPECT_EQ(cells(v->SSDBGrid4, 0), (QStringList{"F1", "500", "-", "-"}));
    EXPECT_FALSE(v->SSDBGrid4->editing());

    // Opening the receipt logs exactly one view, whose text names the receipt and the sender A.
    EXPECT_EQ(rows_of(QStringLiteral("رويت")), 1);
    EXPECT_EQ(log_text(QStringLiteral("رويت")), QStringLiteral(" سند دريافت نقدي به شماره سريال ") + QStringLiteral(" 40") +
                                                   QStringLiteral(" ارجاع شده از ") + QStringLiteral("A"));
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    ASSERT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    EXPECT_EQ(v->history.SSDBGrid_auto->cell(0, 0), QStringLiteral("A"));

    // The company had no cash and accounting settings: rows holding only the
    // company, whose captions the marks take; the marks stay locked.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_setup WHERE company = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_setup WHERE company = 1")), 1);
    // The caption is compared with whatever the settings row holds, so the test does not depend on
    // the default wording for red.
    EXPECT_EQ(v->mcontrol_red->text(),
              db().scalar(QStringLiteral("SELECT title_red FROM nagad_setup WHERE company = 1")).toString());
    EXPECT_EQ(v->mcontrol_green->text(), QStringLiteral("مدير مالي"));
    EXPECT_FALSE(v->mcontrol_red->isEnabled());
    EXPECT_FALSE(v->mcontrol_green->isEnabled());

    // A second opening only brings it forward; Esc closes it.
    receipt(41);
    EXPECT_EQ(open_receipt(41), v);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("40"));
    QTest::keyClick(v->mserial, Qt::Key_Escape);
    EXPECT_FALSE(is_open());
}

// At the viewer's own size the referral chain shows all eight of its columns
// and room for four rows without scrolling.
TEST_F(cash_receipt_view_test, the_referral_chain_shows_its_eight_columns_and_four_rows_at_the_view_s_size) {
    nagad_sanad_res_nagad_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    ui::item_grid* g = v->history.SSDBGrid_auto;
    ASSERT_NE(g, nullptr);
    // The page must be on screen before it is measured, because column positions and viewport
    // height only mean something after layout.
    ASSERT_TRUE(g->isVisible());
    ASSERT_EQ(g->grid_columns().size(), 8u);
    // A column fits when its right edge, its position plus its width, does not pass the viewport;
    // one pixel of tolerance is allowed.
    for (int c = 0; c < 8; ++c)
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width() + 1)
            << g->grid_columns()[c].caption.toStdString();
    EXPECT_GE(g->viewport()->height(), 4 * g->verticalHeader()->defaultSectionSize());
}

// The settled invoices have no line number of their own: the grids list
// them in one stated order, whatever order the back end reads them in
// (invoice numbers by their value, "9" before "10", before other texts).
TEST_F(cash_receipt_view_test, the_invoice_grids_list_their_rows_in_a_stated_order) {
    // Inserted as 10, then 9, and after the F1 and F2 of SetUp, so neither insertion order nor
    // plain text order gives the expected list: as text, "10" would come before "9".
    for (const QVariantList& r : {QVariantList{QStringLiteral("10"), QString(), 100, 0, 0},
                                  QVariantList{QString(), QStringLiteral("9"), 90, 0, 0},
                                  QVariantList{QStringLiteral("9"), QString(), 90, 0, 0}})
        db().exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, forosh, kharid, amount, ") +
                      db::identifier(QStringLiteral("year")) +
                      QStringLiteral(", no_kharid_forosh, company) VALUES (40, 1, ?, ?, ?, ?, ?, 1)"),
                  r);
    nagad_sanad_res_nagad_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    auto first_column = [](const ui::item_grid* g) {
        QStringList out;
        for (int r = 0; r < g->data_row_count(); ++r)
            out << g->cell(r, 0);
        return out;
    };
    // Numbers come first by value, then the other texts. The purchase grid gets its own 9 ahead of
    // the 12 and 13 from SetUp.
    EXPECT_EQ(first_column(v->SSDBGrid4), (QStringList{"9", "10", "F1", "F2"}));
    EXPECT_EQ(first_column(v->SSDBGrid5), (QStringList{"9", "12", "13"}));
}

TEST_F(cash_receipt_view_test, the_amount_boxes_drop_their_grouping_while_focused_and_take_no_typing) {
    db().exec(QStringLiteral("UPDATE nagad_sanad SET dollar_res = 1234.5"));
    nagad_sanad_res_nagad_view* v = open_receipt(40);
    ASSERT_NE(v, nullptr);
    // Only a widget in the active window can hold the keyboard focus, and the focus is what
    // switches the boxes between their two texts.
    activate(v);
    struct row {
        QLineEdit* box;
        const char* shown;
        const char* focused;
    } rows[] = {
        {v->mmoney_res, "1,500", "1500"},
        {v->mDOLLAR_res, "1,234.5", "1234.5"},
        {v->mdollar_change, "42,000", "42000"},
    };
    for (const row& r : rows) {
        r.box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(r.box->hasFocus()) << r.shown;
        EXPECT_EQ(r.box->text(), QString::fromLatin1(r.focused));
        EXPECT_TRUE(r.box->alignment() & Qt::AlignLeft) << r.shown;
        // Two keys are typed but just one beep is expected, and the text must stay the same. The
        // count is taken afresh for each box because beeps adds up over the whole test.
        const int before = beeps;
        QTest::keyClicks(r.box, QStringLiteral("7x"));
        EXPECT_EQ(beeps, before + 1) << r.shown;
        EXPECT_EQ(r.box->text(), QString::fromLatin1(r.focused));
        // Moving the focus away restores the grouping and turns the alignment from left to right.
        v->mserial->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(r.box->text(), QString::fromLatin1(r.shown));
        EXPECT_TRUE(r.box->alignment() & Qt::AlignRight) << r.shown;
    }
    // The sheet number is centred until it has had the focus.
    EXPECT_EQ(v->mbarg->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // One visit is enough to change the sheet number for good: it stays right aligned after the
    // focus has left and does not go back to the centre.
    v->mbarg->setFocus(Qt::TabFocusReason);
    v->mserial->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->mbarg->alignment() & Qt::AlignRight);
    // Every key in the currency kind is swallowed without a beep.
    const int before = beeps;
    v->mNO_DOLLAR->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(v->mNO_DOLLAR, QStringLiteral("a1"));
    EXPECT_EQ(beeps, before);
    EXPECT_EQ(v->mNO_DOLLAR->text(), QStringLiteral("دلار"));
    // The typing must not have reached the stored receipt either.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_sanad WHERE money_res = 1500")), 1);
}

TEST_F(cash_receipt_view_test, zero_amounts_and_no_voucher_show_empty_boxes_and_a_voucher_its_number) {
    // Sets the three amounts to zero together, so the whole amounts come out empty beside a
    // currency amount of 0.0. hasab gets 77 to show that a voucher number other than zero is
    // displayed.
    db().exec(QStringLiteral("UPDATE nagad_sanad SET money_res = 0, dollar_res = 0, dollar_change = 0, hasab = 77"));
    nagad_sanad_res_nagad_view* v = open_receipt(40);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mmoney_res->text(), QString());
    EXPECT_EQ(v->mDOLLAR_res->text(), QStringLiteral("0.0"));
    EXPECT_EQ(v->mdollar_change->text(), QString());
    EXPECT_EQ(v->list_hasab_sanad->text(), QStringLiteral("77"));
}

TEST_F(cash_receipt_view_test, from_the_answered_list_the_stored_reply_shows_and_the_reply_is_disabled) {
    // The reply is stored before the view opens, so the page has to load it from inbox row 41.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'قبلا تاييد شد' WHERE serial = 41"));
    nagad_sanad_res_nagad_view* v = open_from_cartable(1);
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("قبلا تاييد شد"));
    EXPECT_FALSE(v->reply.m_save->isEnabled());
    // Opening from the answered list counts as a view and is logged once, as from the pending
    // list.
    EXPECT_EQ(rows_of(QStringLiteral("رويت")), 1);
}

// Follows one reply to everything it touches: the referral, the inbox row it came in, a new notice
// for the sender, the log and the cartable's own row.
TEST_F(cash_receipt_view_test, approving_answers_the_referral_notifies_the_sender_and_closes) {
    nagad_sanad_res_nagad_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    activate(v);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    ASSERT_TRUE(v->reply.m_save->isEnabled());
    ASSERT_TRUE(v->reply.ok->isVisible());
    // Choosing approval fills in the reply text by itself. It has to come before saving, which
    // refuses a reply when neither box is chosen.
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("سند تاييد شد"));
    // Saving asks for confirmation, which the handler accepts because agree is still true. The
    // view then closes, so v must not be used below.
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(is_open());

    const db::row_set arja = db().query(QStringLiteral("SELECT ok, pasokh, person_pasokh FROM dabir_auto_arja"));
    ASSERT_EQ(arja.record_count(), 1);
    EXPECT_EQ(arja.rows()[0].value(0).toInt(), 1);
    EXPECT_EQ(arja.rows()[0].value(1).toString(), QStringLiteral("سند تاييد شد"));
    EXPECT_EQ(arja.rows()[0].value(2).toString(), QStringLiteral("B"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 41")).toString(),
              QStringLiteral("سند تاييد شد"));
    // The notice takes the serial after 41. It goes to A, who sent the referral, while B is
    // recorded above as the one who answered.
    const db::row_set notice = db().query(
        QStringLiteral("SELECT girandeh, olaviat, aghdam FROM dabir_inbox WHERE company = 1 AND serial = 42"));
    ASSERT_EQ(notice.record_count(), 1);
    EXPECT_EQ(notice.rows()[0].value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(notice.rows()[0].value(1).toString(), QStringLiteral("فوري"));
    EXPECT_EQ(notice.rows()[0].value(2).toString(), QStringLiteral("سند دريافت نقدي به شماره سريال ") +
                                                        QStringLiteral("40") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_text(QStringLiteral("پاسخ")), QStringLiteral(" سند دريافت نقدي به شماره سريال ") + QStringLiteral(" 40") +
                                                   QStringLiteral(" ارسال شده از ") + QStringLiteral("A"));
    // The callback ran once, with the serial of the inbox row and not that of the receipt.
    EXPECT_EQ(written, QStringList{QStringLiteral("41|سند تاييد شد")});
}

TEST_F(cash_receipt_view_test, a_reply_without_a_box_or_a_declined_question_writes_nothing) {
    nagad_sanad_res_nagad_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    // Counted before any attempt, so the comparison at the end covers both refused saves.
    const int before = answer_rows();
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    // A typed text alone is not enough: without a choice between approval and refusal, saving
    // shows the message and leaves the view open.
    QTest::keyClicks(v->reply.mpasokh, QStringLiteral("reply"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    EXPECT_TRUE(is_open());
    // From here the confirmation is declined. A choice is made first, so that saving gets past the
    // earlier message and as far as the question.
    agree = false;
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_TRUE(is_open());
    EXPECT_EQ(answer_rows(), before);
}

TEST_F(cash_receipt_view_test, a_missing_receipt_says_so_and_shows_the_empty_view_without_log_or_reply) {
    // The referral and the inbox row are both moved to 999, so the current cartable item does
    // match the requested number. The disabled reply below therefore comes from the missing
    // receipt and not from a mismatch.
    db().exec(QStringLiteral("UPDATE dabir_auto_arja SET daftar_num = 999"));
    db().exec(QStringLiteral("UPDATE dabir_inbox SET sanad = 999"));
    cartable_on(0, 41);
    nagad_sanad_res_nagad_view* v = open_receipt(999);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral("999") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(v->mdate->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(v->mmoney_res->text(), QString());
    // The pointers have different widget types, so the list needs its common base named.
    for (QWidget* w : std::initializer_list<QWidget*>{v->final, v->mdate, v->mmoney_res, v->person_list, v->bank_list,
                                                       v->SSDBGrid4, v->SSDBGrid5, v->mcontrol_red})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(v->SSDBGrid4->data_row_count(), 0);
    // A receipt that was not found must not be logged as viewed.
    EXPECT_EQ(rows_of(QStringLiteral("رويت")), 0);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_FALSE(v->reply.m_save->isEnabled());
}

TEST_F(cash_receipt_view_test, the_scanned_page_is_read_once_per_receipt_and_a_receipt_without_one_shows_none) {
    // The lowest-numbered page is the one shown.
    page(2, 40, 3, png_bytes(Qt::red, 10));
    page(2, 40, 5, png_bytes(Qt::red, 20));
    // This page has the lowest number of the three, but under another no_sanad, so its width of 30
    // must not appear.
    page(4, 40, 1, png_bytes(Qt::red, 30));
    nagad_sanad_res_nagad_view* v = open_receipt(40);
    ASSERT_NE(v, nullptr);
    activate(v);
    ASSERT_TRUE(v->viewer_activated());
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral("تصوير "));
    EXPECT_FALSE(v->pages->picture_next->isVisible());
    click_tab(v->SSTab1, 1);
    ASSERT_EQ(v->SSTab1->currentIndex(), 1);
    // The widths differ only to tell the pages apart: 10 means page 3 was chosen over page 5.
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 10);
    // Renumbering makes the 20 wide page the lowest. A second read would now show it, so a width
    // that stays at 10 after leaving and returning proves that the page was kept.
    db().exec(QStringLiteral("UPDATE pictures SET radif = 1 WHERE no_sanad = 2 AND radif = 5"));
    click_tab(v->SSTab1, 0);
    click_tab(v->SSTab1, 1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 10);
    QTest::keyClick(v, Qt::Key_Escape);
    // The next opening needs a new view, because one still open would be brought forward with
    // receipt 40 and its image.
    ASSERT_FALSE(is_open());

    receipt(41);
    v = open_receipt(41);
    ASSERT_NE(v, nullptr);
    activate(v);
    // Two visits, so that returning to the tab is checked as well as the first look; without a
    // page the image stays null and the document number 0.
    for (int i = 0; i < 2; ++i) {
        click_tab(v->SSTab1, 1);
        EXPECT_TRUE(v->pages->ImgEdit1->image().isNull()) << i;
        EXPECT_EQ(v->pages->page_document(), 0) << i;
        click_tab(v->SSTab1, 0);
    }
    // A stored page without bytes clears the display too.
    page(2, 41, 1, QByteArray());
    // The page was added after two visits that found none, and it holds no bytes, so the display
    // has to stay empty on this visit too.
    click_tab(v->SSTab1, 1);
    EXPECT_TRUE(v->pages->ImgEdit1->image().isNull());
}

}  // namespace
