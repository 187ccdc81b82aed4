/*
 * Drives the paid-cheque view through simulated clicks and keys and checks each result on three
 * sides: the widgets, the stored nagad_sanad row and the log tables. SetUp stores two cheques of
 * one document and a referral of the first. A test then gets its view either from the cartable or
 * by number, activates it where it needs live input, and acts on it. What the user was told is
 * read from the list of shown notices. As both cheques share document number 4, a write keyed too
 * widely shows up in the second cheque's row.
 */
#include "cash_view_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "startup/error_report.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "support/main_area.h"
#include "viewers/cash/nagad_sanad_pay_check_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using viewers::cash::nagad_sanad_pay_check_view;

namespace {

const QString paid_cheque_form = QStringLiteral("nagad_sanad_pay_check_view");
// The amal value log_rows selects by; the comparison is exact, so it has to match the stored word
// letter for letter.
const QString cash_log_update = QStringLiteral("بروزآوري");

class cheque_payment_view_test : public cash_view_test {
protected:
    // The base set-up runs first because it stores person P1, whom both cheques name. Bank 3 is
    // added here for the same reason: the view shows its name, not just the code.
    void SetUp() override {
        cash_view_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, no_hasab, company) VALUES "
                                 "(3, 'ملت', 'مركزي', '123', 1, 1)"));
        // Cheque 5 carries both vosol 1 and situation 4, the combination in which the view has to
        // choose one mark. Cheque 6 has neither and serves as the untouched neighbour.
        paid_cheque(5, 1, 4);
        paid_cheque(6, 0, 0);
        // Cheque 5 gets one sale (F9) and one purchase (31), so each invoice grid should hold a
        // single row. F1 belongs to cheque 6 under the same no_sanad and would appear as a second
        // sale if the serial were left out of the selection.
        db().exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, forosh, kharid, amount, company) "
                                 "VALUES (5, 4, 'F9', '', 900000, 1), (5, 4, '', '31', 100000, 1), "
                                 "(6, 4, 'F1', '', 5, 1)"));
        refer(17, 5, 41);
    }
    // Only the serial and the two state columns vary; everything else is the same for each cheque,
    // so a test tells them apart by serial. The remarks text is stored with a blank at either end,
    // which the view is expected to trim.
    void paid_cheque(qint64 serial, int vosol, int situation) {
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, company, date, person, bank, money_pay, "
                                 "money_res, number_check, check_hasab, resead_date, vosol, situation, vosol_date, "
                                 "sorat_bank, vosol_hasab, hasab, hamel, tahvil, barg, babat, ") +
                      db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", final, radif) VALUES (?, 4, 1, '1403/02/10', 'P1', 3, 3000000, 0, '778899', "
                                     "'778899', '1403/03/01', ?, ?, '1403/03/05', 'ST-1', 0, 0, 1, 0, 17, ' اجاره ', "
                                     "'چک', '1', 0)"),
                  {serial, vosol, situation});
    }
    // Hands the number over through pay_check_to_show, which is set before the form is shown. A
    // number without a cheque still gives a view, not null.
    nagad_sanad_pay_check_view* open_cheque(qint64 number) {
        return open_number<nagad_sanad_pay_check_view>(paid_cheque_form, &startup::records_to_show::pay_check_to_show,
                                                       number);
    }
    // Escape is sent to the serial box, and is_open then runs the pending deferred deletes, so v
    // must not be used afterwards. The assertion inside only leaves this helper, not the calling
    // test.
    void close(nagad_sanad_pay_check_view* v) {
        QTest::keyClick(v->mserial, Qt::Key_Escape);
        ASSERT_FALSE(is_open(paid_cheque_form));
    }
    // The column name is joined into the SQL text, so pass only a fixed column name; the serial is
    // bound. The document is always number 4.
    QVariant column_of(qint64 serial, const char* column) {
        return db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                               QStringLiteral(" FROM nagad_sanad WHERE no_sanad = 4 AND serial = ?"),
                           {serial});
    }
    // The user clicks a mark of the base page with the mouse.
    void click_mark(nagad_sanad_pay_check_view* v, QCheckBox* mark) {
        // The marks sit on the first page, and a widget on a page that isn't current is not
        // visible, so the page is brought up before the check below.
        click_tab(v->SSTab2, 0);
        ASSERT_TRUE(mark->isVisible()) << mark->objectName().toStdString();
        click_check(mark);
        // Lets work queued by the click run before the caller looks at the box or the database.
        QApplication::processEvents();
    }
};

TEST_F(cheque_payment_view_test, a_paid_cheque_referred_to_the_user_opens_from_the_cartable_in_full) {
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    // The parent being an MDI subwindow shows that the view was placed in the main window's area
    // rather than opened as a window of its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("اسناد پرداخت چك & نقدينگي "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("5"));
    EXPECT_EQ(v->mbarg->text(), QStringLiteral("17"));
    EXPECT_EQ(v->person_list->text(), QStringLiteral("رضايي علي"));
    EXPECT_EQ(v->MPERSON->text(), QStringLiteral("رضايي علي"));
    EXPECT_EQ(v->mperson_code->text(), QStringLiteral("P1"));
    EXPECT_EQ(v->bank_list->text(), QStringLiteral("ملت"));
    EXPECT_EQ(v->mbank_code->text(), QStringLiteral("3"));
    // Stored as ' اجاره ', shown without the outer blanks.
    EXPECT_EQ(v->mbabat->text(), QStringLiteral("اجاره"));
    EXPECT_EQ(v->mresead_date->date_text(), QStringLiteral("1403/03/01"));
    EXPECT_EQ(v->mnumber_check->text(), QStringLiteral("778899"));
    EXPECT_EQ(v->mmoney_pay->text(), QStringLiteral("3,000,000"));
    EXPECT_EQ(v->mvosol_date->date_text(), QStringLiteral("1403/03/05"));
    EXPECT_EQ(v->msorat_bank->text(), QStringLiteral("ST-1"));
    // No voucher of the payment: an empty box; no voucher of the return: "0".
    EXPECT_EQ(v->list_hasab_sanad->text(), QString());
    EXPECT_EQ(v->list_hasab_sanad1->text(), QStringLiteral("0"));
    EXPECT_EQ(v->mdollar_pay->text(), QStringLiteral("0.0"));
    EXPECT_EQ(v->mdollar_change->text(), QString());
    // Stored as cashed and returned: returned alone.
    EXPECT_TRUE(v->mreturn->isChecked());
    EXPECT_FALSE(v->mvosol->isChecked());
    EXPECT_TRUE(v->mhamel->isChecked());
    EXPECT_FALSE(v->mother->isChecked());
    EXPECT_FALSE(v->mtahvil->isChecked());
    EXPECT_TRUE(v->mtahvil->isEnabled());
    EXPECT_TRUE(v->mcontrol_red->isEnabled());

    QStringList pages;
    for (int i = 0; i < v->SSTab2->count(); ++i)
        pages << v->SSTab2->tabText(i);
    // The order matters to the helpers too: click_mark expects the marks on page 0, and
    // answer_referral expects the reply on the last page.
    EXPECT_EQ(pages, (QStringList{"اطلاعات پايه", "صورت وضعيت و تنخواه", "فاکتورهاي خريد و فروش",
                                  "اتوماسيون / تاييد سند"}));
    // The row count is asserted before any cell is read. Of the three invoice rows of document 4,
    // only the F9 row is both a sale and of cheque 5.
    ASSERT_EQ(v->SSDBGrid4->data_row_count(), 1);
    EXPECT_EQ(v->SSDBGrid4->cell(0, 0), QStringLiteral("F9"));
    EXPECT_EQ(v->SSDBGrid4->cell(0, 1), QStringLiteral("900,000"));
    ASSERT_EQ(v->SSDBGrid5->data_row_count(), 1);
    EXPECT_EQ(v->SSDBGrid5->cell(0, 0), QStringLiteral("31"));

    // The first piece ends in a blank and the number begins with one, so the logged text has two
    // blanks before the 5.
    EXPECT_EQ(log_rows("dabir_carbar_control", QStringLiteral("رويت")),
              QStringList{QStringLiteral(" سند پرداخت چک به شماره سريال ") + QStringLiteral(" 5") +
                          QStringLiteral(" ارجاع شده از ") + QStringLiteral("A")});
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    // The load wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);
}

// Situation 4 wins over vosol: 1/4 shows returned only, 1/3 shows cashed, 0/4 shows returned and
// 0/0 shows neither.
TEST_F(cheque_payment_view_test, the_bank_state_shows_cashed_or_returned_never_both) {
    struct row {
        int vosol, situation;
        bool cashed, returned;
    } rows[] = {{1, 4, false, true}, {1, 3, true, false}, {0, 4, false, true}, {0, 0, false, false}};
    for (const row& r : rows) {
        // The row is changed before the view is opened, since the marks are compared as loaded.
        // Closing at the end of each pass makes the next one load afresh.
        db().exec(QStringLiteral("UPDATE nagad_sanad SET vosol = ?, situation = ? WHERE serial = 5"),
                  {r.vosol, r.situation});
        nagad_sanad_pay_check_view* v = open_cheque(5);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->mvosol->isChecked(), r.cashed) << r.vosol << "/" << r.situation;
        EXPECT_EQ(v->mreturn->isChecked(), r.returned) << r.vosol << "/" << r.situation;
        close(v);
    }
    // On the screen the two exclude each other; nothing is written.
    nagad_sanad_pay_check_view* v = open_cheque(5);
    ASSERT_NE(v, nullptr);
    activate(v);
    // The last pass of the loop left the row at 0/0, so both boxes start clear and this click
    // ticks rather than unticks.
    click_check(v->mvosol);
    EXPECT_TRUE(v->mvosol->isChecked());
    click_check(v->mreturn);
    EXPECT_TRUE(v->mreturn->isChecked());
    EXPECT_FALSE(v->mvosol->isChecked());
    EXPECT_EQ(column_of(5, "vosol").toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);
    // The bearer marks only show: a click on screen ticks neither, the
    // cashing mark still takes its tick the same way.
    const bool bearer = v->mhamel->isChecked();
    click_tab(v->SSTab2, 0);
    for (QCheckBox* mark : {v->mhamel, v->mother, v->mvosol})
        ASSERT_TRUE(mark->isVisible()) << mark->objectName().toStdString();
    // The click goes to the window here because one sent straight to the box would not show
    // whether the mouse reaches it on screen.
    click_on_screen(v->mhamel);
    click_on_screen(v->mother);
    EXPECT_EQ(v->mhamel->isChecked(), bearer);
    EXPECT_FALSE(v->mother->isChecked());
    // The click on mreturn had cleared this box, so one click ticks it again.
    click_on_screen(v->mvosol);
    EXPECT_TRUE(v->mvosol->isChecked());
}

TEST_F(cheque_payment_view_test, the_handed_over_mark_is_written_with_its_log_row_at_each_click) {
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    activate(v);
    const QString logged = QStringLiteral(" سند پرداخت چک به شماره ") + QStringLiteral(" 5");
    // The stored value starts at 0, goes to 1 here and back to 0 with the second click below.
    // Unticking is logged as well, with the same text, which is why two equal rows are expected at
    // the end.
    click_mark(v, v->mtahvil);
    EXPECT_TRUE(v->mtahvil->isChecked());
    EXPECT_EQ(column_of(5, "tahvil").toInt(), 1);
    EXPECT_EQ(log_rows("nagad_carbar_control", cash_log_update), QStringList{logged});
    // The log row must name the user at work, number 2 and name B, and not A, who sent the
    // referral.
    const db::row_set who = db().query(QStringLiteral("SELECT serial, name, company FROM nagad_carbar_control"));
    EXPECT_EQ(who.rows()[0].value(0).toInt(), 2);
    EXPECT_EQ(who.rows()[0].value(1).toString(), QStringLiteral("B"));
    EXPECT_EQ(who.rows()[0].value(2).toInt(), 1);
    click_mark(v, v->mtahvil);
    EXPECT_EQ(column_of(5, "tahvil").toInt(), 0);
    EXPECT_EQ(log_rows("nagad_carbar_control", cash_log_update), (QStringList{logged, logged}));
    // The keyboard passes over the box.
    v->mtahvil->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // QWidget::setFocus works whatever the focus policy, so this holds only if the focus is moved
    // on again; the events are processed first to allow for that.
    EXPECT_FALSE(v->mtahvil->hasFocus());
    EXPECT_EQ(column_of(6, "tahvil").toInt(), 0);
    close(v);

    // A cheque loaded handed over writes nothing.
    db().exec(QStringLiteral("UPDATE nagad_sanad SET tahvil = 1 WHERE serial = 6"));
    v = open_cheque(6);
    ASSERT_NE(v, nullptr);
    activate(v);
    EXPECT_TRUE(v->mtahvil->isChecked());
    // The two rows are those of the earlier clicks on cheque 5; setting the tick while loading
    // cheque 6 must not count as a click.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 2);
    EXPECT_EQ(column_of(5, "tahvil").toInt(), 0);
}

TEST_F(cheque_payment_view_test, a_cheque_another_workstation_holds_gives_the_in_use_notice_and_writes_nothing) {
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    activate(v);
    // Emptied so that the sizes read below count only notices from this click.
    shown.clear();
    {
        // Another workstation is in the middle of a write of the same cheque.
        auto other = second_connection();
        db::transaction holding(*other);
        // Setting barg to itself changes no data, but the open transaction keeps the row locked
        // until the rollback.
        other->exec(QStringLiteral("UPDATE nagad_sanad SET barg = barg WHERE no_sanad = 4 AND serial = 5"));
        // While the write waits the window goes on answering: a timer runs
        // and a key typed into the remarks is taken, the notice not yet shown.
        std::vector<std::size_t> notices_meanwhile;
        // The timer can fire during the click only if the waiting write keeps the event loop
        // running. Were the thread blocked, it would fire after the notice and record 1 instead of
        // 0. The lambda holds locals by reference, so it has to run before this block ends.
        QTimer::singleShot(300, v, [&] {
            notices_meanwhile.push_back(shown.size());
            QTest::keyClick(v->mattach, Qt::Key_A);
            notices_meanwhile.push_back(shown.size());
        });
        click_mark(v, v->mtahvil);
        // Released only after the click has returned, so the lock outlasts the whole wait and the
        // write cannot succeed late.
        holding.rollback();
        // Two entries, one from before the typed key and one from after it, both with no notice
        // shown yet.
        EXPECT_EQ(notices_meanwhile, (std::vector<std::size_t>{0, 0}));
        EXPECT_EQ(v->mattach->toPlainText(), QStringLiteral("a"));
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("msg_box|") + db::in_use_sentence) << shown[0].toStdString();
    // The click had ticked the box; after the refused write it must agree with the stored 0 again.
    EXPECT_FALSE(v->mtahvil->isChecked());
    EXPECT_EQ(column_of(5, "tahvil").toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);

    // Once the other write ended the same click goes through.
    click_mark(v, v->mtahvil);
    EXPECT_TRUE(v->mtahvil->isChecked());
    EXPECT_EQ(column_of(5, "tahvil").toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 1);
}

TEST_F(cheque_payment_view_test, a_review_mark_changed_after_activation_is_written_on_its_row_only) {
    db().exec(QStringLiteral("UPDATE nagad_setup SET title_red = 'حسابرس' WHERE company = 1"));
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    activate(v);
    click_mark(v, v->mcontrol_red);
    // Checks the column and the row separately: the green mark of the same cheque and the red mark
    // of cheque 6 must both stay 0.
    EXPECT_EQ(column_of(5, "control_red").toInt(), 1);
    EXPECT_EQ(column_of(5, "control_green").toInt(), 0);
    EXPECT_EQ(column_of(6, "control_red").toInt(), 0);
    EXPECT_EQ(log_rows("nagad_carbar_control", cash_log_update),
              QStringList{QStringLiteral(" سند پرداخت چک به شماره ") + QStringLiteral(" 5")});
}

TEST_F(cheque_payment_view_test, a_failed_write_is_reported_and_the_box_shows_the_stored_value_again) {
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    activate(v);
    // The cash program removed the cheque meanwhile.
    db().exec(QStringLiteral("DELETE FROM nagad_sanad WHERE serial = 5"));
    // Notices are compared with this count, so ones from opening the view don't matter.
    const int notices = static_cast<int>(shown.size());
    click_mark(v, v->mtahvil);
    EXPECT_GT(static_cast<int>(shown.size()), notices);
    EXPECT_FALSE(v->mtahvil->isChecked());
    click_mark(v, v->mcontrol_green);
    EXPECT_FALSE(v->mcontrol_green->isChecked());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);
    // Cheque 6 is still in the table, so this also catches a write that landed on the wrong row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_sanad WHERE tahvil <> 0 OR control_green <> 0")), 0);
}

TEST_F(cheque_payment_view_test, a_letter_in_the_amount_beeps_and_a_bad_due_date_keeps_the_focus) {
    // Month 13 makes the date invalid. It is stored before opening, so the box holds it without
    // any typing.
    db().exec(QStringLiteral("UPDATE nagad_sanad SET resead_date = '1403/13/01' WHERE serial = 5"));
    nagad_sanad_pay_check_view* v = open_cheque(5);
    ASSERT_NE(v, nullptr);
    activate(v);
    v->mmoney_pay->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(v->mmoney_pay->hasFocus());
    // With the focus the amount loses its grouping, 3,000,000 becoming 3000000 for editing; the
    // grouping returns once the focus moves to the serial box below.
    EXPECT_EQ(v->mmoney_pay->text(), QStringLiteral("3000000"));
    EXPECT_TRUE(v->mmoney_pay->alignment() & Qt::AlignLeft);
    const int before = beeps;
    QTest::keyClicks(v->mmoney_pay, QStringLiteral("x"));
    // One refused key gives exactly one beep and leaves the text as it was.
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(v->mmoney_pay->text(), QStringLiteral("3000000"));
    v->mserial->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(v->mmoney_pay->text(), QStringLiteral("3,000,000"));
    // A box left with a date that is no date keeps the focus (the user
    // cannot leave it).
    v->mresead_date->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(v->mresead_date->hasFocus());
    const int notices = static_cast<int>(shown.size());
    // A real Tab key is used so that the box is left the way a user leaves it, which sets off the
    // date check.
    QTest::keyClick(v->mresead_date, Qt::Key_Tab);
    QApplication::processEvents();
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_GT(static_cast<int>(shown.size()), notices);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + calendar::valid_date(QStringLiteral("1403/13/01")));
    // The notice gone, the main window is in front again with the focus
    // in the box.
    test_support::activate_again(v->window());
    EXPECT_TRUE(v->mresead_date->hasFocus());
    // The bad date stays in the box for correction instead of being cleared.
    EXPECT_EQ(v->mresead_date->date_text(), QStringLiteral("1403/13/01"));
}

TEST_F(cheque_payment_view_test, a_number_naming_no_cheque_shows_the_empty_view_and_writes_nothing) {
    nagad_sanad_pay_check_view* v = open_cheque(99);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral("99") +
                               QStringLiteral(" وجود ندارد ")));
    // The box falls back to 0 and does not keep the 99 that was asked for.
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    // An empty date box still shows its slashes, with blanks in place of the digits.
    for (ui::date_box* d : {v->mdate, v->mresead_date, v->mvosol_date})
        EXPECT_EQ(d->date_text(), QStringLiteral("    /  /  ")) << d->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{v->final, v->mtahvil, v->mcontrol_red, v->mcontrol_green,
                                                       v->mmoney_pay, v->mnumber_check, v->bank_list, v->mvosol,
                                                       v->mreturn, v->list_hasab_sanad1, v->SSDBGrid4, v->SSDBGrid5})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(v->mtahvil->isChecked());
    activate(v);
    // A disabled widget takes no mouse input, so this click must leave no trace in the counts that
    // follow.
    click_check(v->mtahvil);
    // Nothing was found to view, so not even a viewing row may be logged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_sanad WHERE tahvil <> 0")), 0);
}

TEST_F(cheque_payment_view_test, answering_sends_the_paid_cheque_notice_and_logs_the_sender) {
    auto* v = open_from_cartable<nagad_sanad_pay_check_view>(paid_cheque_form);
    ASSERT_NE(v, nullptr);
    // Passing false presses the rejecting button before saving. The save closes the form, so v is
    // not touched after this call.
    answer_referral(v, false);
    EXPECT_FALSE(is_open(paid_cheque_form));
    // The notice has a single blank before the number, while the log text below has two, because
    // there the number brings its own.
    EXPECT_EQ(sent_notice(), QStringLiteral("سند پرداخت چک به شماره سريال ") + QStringLiteral("5") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_rows("dabir_carbar_control", QStringLiteral("پاسخ")),
              QStringList{QStringLiteral(" سند پرداخت چک به شماره سريال ") + QStringLiteral(" 5") +
                          QStringLiteral(" ارسال شده از ") + QStringLiteral("A")});
    // 0 stands for the rejection. The query names no row, so it relies on the table holding a
    // single referral.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 0);
}

}  // namespace
