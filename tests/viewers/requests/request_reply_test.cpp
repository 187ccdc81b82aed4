/*
 * Follows a reply to a request from the cartable item to the database rows it leaves. Each test
 * writes a request and its pending item, opens the viewer, types quantities, chooses approval or
 * rejection and presses save, then reads the request, referral, inbox and log tables. Approval,
 * rejection, refusal, a foreign current item, a failing statement and a row held by another
 * connection are covered. For the cases that must write nothing, the rows are counted before and
 * after, or the tables are checked for leftovers.
 */
#include "request_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/payam_logic.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "startup/error_report.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/requests/request_viewer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using viewers::requests::request_viewer;

namespace {

class request_reply_test : public request_test {
protected:
    // B's item 41 of goods request 31 (lines 1 and 3), opened from the cartable.
    request_viewer* open_goods() {
        request(true, 31,
                {{1, QStringLiteral("L1"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("D1"),
                  QStringLiteral("S1")},
                 {3, QStringLiteral("L3"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("D3"),
                  QStringLiteral("S3")}});
        // The item has to exist before the cartable opens, since the run cell clicked afterwards
        // belongs to its row.
        pending_item(20, 31, 41);
        open_cartable();
        run_pending_row(0);
        // Null when the viewer did not open, so callers assert on it before using it.
        return viewer();
    }
    // Reads the stored quantity by line number, not grid row, and always for request 31 of company
    // 1.
    db::decimal approved(const QString& table, int radif) {
        return db::decimal::from_variant(db().scalar(QStringLiteral("SELECT quantity_ok FROM ") + table +
                                                         QStringLiteral(" WHERE company = 1 AND serial = 31 AND radif = ?"),
                                                     {radif}));
    }
    QString text(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toString(); }
    // The log sentence for request 31 sent by A; only the kind of request varies. The leading and
    // trailing spaces are part of the stored text.
    static QString log_text(const QString& kind) {
        return QStringLiteral(" ") + kind + QStringLiteral(" به شماره سريال ") + QStringLiteral("31") +
               QStringLiteral(" ارسال شده از ") + QStringLiteral("A") + QStringLiteral(" پاسخ داده شد ");
    }
};

TEST_F(request_reply_test, an_approval_stores_the_typed_quantities_by_line_and_answers_in_one_go) {
    request_viewer* v = open_goods();
    ASSERT_NE(v, nullptr);
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("10"));
    test_support::type_cell(v->SSDBGRID1, 1, 3, QStringLiteral("1,250"));
    v->SSTab2->setCurrentIndex(2);
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    // Choosing approval fills in the reply text by itself, so saving needs no typing.
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("سند تاييد شد"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // A completed reply closes the viewer, so v must not be used from here on.
    EXPECT_FALSE(viewer_open());

    // No WHERE is needed as this is the only goods request; the count below also shows that the
    // reply added no second head.
    const db::row_set head = db().query(QStringLiteral(
        "SELECT tayid, tayid_date, name_person_ok, attach_ok, person_ok, name_person FROM stock_request"));
    ASSERT_EQ(head.record_count(), 1);
    EXPECT_EQ(head.field(QStringLiteral("tayid")).toInt(), 1);
    EXPECT_EQ(head.text(QStringLiteral("tayid_date")), QStringLiteral("1403/02/01"));
    EXPECT_EQ(head.text(QStringLiteral("name_person_ok")), QStringLiteral("B"));
    EXPECT_EQ(head.text(QStringLiteral("attach_ok")), QStringLiteral("سند تاييد شد"));
    // The approver goes into name_person_ok, while person_ok stays empty and the requester's name
    // keeps its spaces.
    EXPECT_EQ(head.text(QStringLiteral("person_ok")), QString());
    EXPECT_EQ(head.text(QStringLiteral("name_person")), QStringLiteral(" رضا "));
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 1), db::decimal(10));
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 3), db::decimal(1250));
    // The fields the grid edit does not concern must survive the update, each on its own line: D1
    // and S1 on 1, D3 and S3 on 3.
    const db::row_set lines = db().query(
        QStringLiteral("SELECT radif, dish, dish_serial, part FROM stock_request_radif ORDER BY radif"));
    ASSERT_EQ(lines.record_count(), 2);
    EXPECT_EQ(lines.rows()[0].value(0).toInt(), 1);
    EXPECT_EQ(lines.rows()[0].value(1).toString(), QStringLiteral("D1"));
    EXPECT_EQ(lines.rows()[0].value(2).toString(), QStringLiteral("S1"));
    EXPECT_EQ(lines.rows()[1].value(0).toInt(), 3);
    EXPECT_EQ(lines.rows()[1].value(1).toString(), QStringLiteral("D3"));
    EXPECT_EQ(lines.rows()[1].value(2).toString(), QStringLiteral("S3"));

    // The reply also leaves one save record for the request, under B's name.
    const db::row_set saves = db().query(QStringLiteral("SELECT sanad, no_sanad, carbar, amal FROM stock_sanad_save"));
    ASSERT_EQ(saves.record_count(), 1);
    EXPECT_EQ(saves.rows()[0].value(0).toLongLong(), 31);
    EXPECT_EQ(saves.rows()[0].value(1).toInt(), 10);
    EXPECT_EQ(saves.rows()[0].value(2).toString(), QStringLiteral("B"));
    EXPECT_EQ(saves.rows()[0].value(3).toString(), QStringLiteral("ثبت"));

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 1);
    // Two inbox rows are involved: B's item 41 receives the answer, and a new item 42, the next
    // number, tells the sender A that the request was answered.
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 41")), QStringLiteral("سند تاييد شد"));
    EXPECT_EQ(text(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 42 AND girandeh = 'A'")),
              QStringLiteral("درخواست کالا به شماره سريال ") + QStringLiteral("31") + QStringLiteral(" پاسخ داده شد "));
    // The general log and the store's log must each hold one entry with the same text.
    for (const char* log : {"dabir_carbar_control", "stock_carbar_control"}) {
        const db::row_set r =
            db().query(QStringLiteral("SELECT amal, attach, name, serial FROM ") + QString::fromLatin1(log));
        ASSERT_EQ(r.record_count(), 1) << log;
        EXPECT_EQ(r.text(QStringLiteral("amal")), QStringLiteral("پاسخ")) << log;
        EXPECT_EQ(r.text(QStringLiteral("attach")), log_text(QStringLiteral("درخواست کالا"))) << log;
        EXPECT_EQ(r.field(QStringLiteral("serial")).toInt(), 2) << log;
    }
    // The purchase area's log stays empty for a goods request.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kharid_carbar_control")), 0);
    // The cartable's row shows the reply at once.
    auto* w = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(w, nullptr);
    // Read from the grid that was open all along, without reopening the cartable.
    EXPECT_EQ(w->SSDBGrid10->cell(0, cartable::pending_pasokh), QStringLiteral("سند تاييد شد"));
}

TEST_F(request_reply_test, a_rejection_leaves_the_request_as_it_was_and_still_records_the_reply) {
    request_viewer* v = open_goods();
    ASSERT_NE(v, nullptr);
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("7"));
    v->SSTab2->setCurrentIndex(2);
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(viewer_open());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM stock_request")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT attach_ok FROM stock_request")), QString());
    // An unset date is stored as the empty date mask, not as an empty string.
    EXPECT_EQ(text(QStringLiteral("SELECT tayid_date FROM stock_request")), QStringLiteral("    /  /  "));
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 1), db::decimal(0));
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 3), db::decimal(5));
    // The ok flag is 0 for an unanswered referral as well, so it is the reply text below that
    // shows the rejection was recorded.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja")), QStringLiteral("عدم تاييد سند"));
    // The save record and the store's log entry are written for a rejection just as for an
    // approval.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_sanad_save WHERE no_sanad = 10 AND sanad = 31")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")), 1);
}

TEST_F(request_reply_test, a_refused_or_declined_reply_writes_nothing_and_leaves_the_viewer_open) {
    request_viewer* v = open_goods();
    ASSERT_NE(v, nullptr);
    // Counted once the viewer is open, so the pending item itself is part of the baseline.
    const int before = written_rows();
    v->SSTab2->setCurrentIndex(2);
    QTest::keyClicks(v->reply.mpasokh, QStringLiteral("some reply"));
    // A reply text alone is not enough: with neither approval nor rejection chosen, the save is
    // refused.
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    // Replaces the text that choosing approval filled in. Spaces alone count as no reply.
    v->reply.mpasokh->setText(QStringLiteral("   "));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" متن پاسخ وارد نشده است ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    // From here the fixture answers the confirmation with cancel. Choice and text are now both
    // valid, so only the declined question can stop the save.
    agree = false;
    v->reply.mpasokh->setText(QStringLiteral("بله"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_TRUE(viewer_open());
    // One comparison covers all three attempts: two refused and one declined.
    EXPECT_EQ(written_rows(), before);
    // The approval stays chosen, so the user can go on from where the save stopped.
    EXPECT_TRUE(v->reply.ok->isChecked());
}

TEST_F(request_reply_test, opened_from_a_pro_forma_while_its_referral_is_current_the_reply_closes_without_writing) {
    // The goods request and the other document share the number 31, so the number alone cannot
    // tell whose referral is current; the kinds 20 and 27 do.
    request(true, 31, {{1, QStringLiteral("L1"), QStringLiteral("12")}});
    pending_item(20, 31, 40);
    // The pro-forma invoice 31's own referral, the cartable's current row.
    pending_item(27, 31, 41);
    open_cartable();
    auto* w = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(w, nullptr);
    ui::item_grid* grid = w->SSDBGrid10;
    grid->setFocus();
    // Clicks a text cell of the second row instead of its run cell, which makes that row current
    // without running it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->view_index(1, cartable::pending_mozoh)).center());
    ASSERT_TRUE(cartable::current().item().has_value());
    // Makes sure the second row really is item 41; if item 40 were current, the reply would belong
    // to the request and the test would prove nothing.
    ASSERT_EQ(cartable::current().item()->serial, 41);
    // What the pro-forma viewer's goods-request button does.
    startup::to_show().stock_request_to_show = 31;
    // Opens the viewer directly by number, leaving the cartable's current item on the other
    // document.
    startup::show_form(QStringLiteral("stock_request_view"));
    request_viewer* v = viewer();
    ASSERT_NE(v, nullptr);
    // Taken after the viewer has opened, so only what the save does is measured.
    const int before = written_rows();
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("3"));
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(viewer_open());
    // The viewer closes as after a normal reply, but neither the typed 3 nor an answer to either
    // item is stored.
    EXPECT_EQ(written_rows(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM stock_request")).toInt(), 0);
}

TEST_F(request_reply_test, an_approved_purchase_request_changes_its_own_rows_and_logs_in_the_purchase_area) {
    request(false, 31, {{2, QStringLiteral("L1"), QStringLiteral("4")}});
    request(true, 31, {{2, QStringLiteral("L1"), QStringLiteral("4")}});
    // A referral of the goods request with the same number, there to show up if referrals are
    // looked up without their kind.
    referral_row(20, 31, 9, QStringLiteral("1403/01/19  08:00:00"), QStringLiteral("X"), QStringLiteral("B"));
    pending_item(23, 31, 41);
    open_cartable();
    run_pending_row(0);
    request_viewer* v = viewer(false);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("تاييد درخواست خريد & خريد "));
    // Only the purchase request's own referral is listed; a count of 2 would mean the goods
    // referral had got in.
    EXPECT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    // Two places are kept and a half rounds up, so 2.505 has to be stored as 2.51.
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("2.505"));
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(viewer_open(false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM kharid_request")).toInt(), 1);
    EXPECT_EQ(approved(QStringLiteral("kharid_request_radif"), 2), db::decimal::from_text(u"2.51"));
    // The goods request of the same number keeps its unapproved head and its approved quantity of
    // 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM stock_request")).toInt(), 0);
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 2), db::decimal(0));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM kharid_carbar_control")), log_text(QStringLiteral("درخواست خريد")));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_carbar_control")), log_text(QStringLiteral("درخواست خريد")));
    // A purchase reply writes to its own area's log and the general one, and leaves no save
    // record, unlike a goods reply.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_sanad_save")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE girandeh = 'A'")),
              QStringLiteral("درخواست خريد به شماره سريال ") + QStringLiteral("31") + QStringLiteral(" پاسخ داده شد "));
    // The goods referral must remain unanswered: neither its ok flag nor its reply text may
    // change.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja WHERE ") +
                          db::identifier(QStringLiteral("no")) + QStringLiteral(" = 20")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja WHERE ") +
                   db::identifier(QStringLiteral("no")) + QStringLiteral(" = 20")), QString());
}

TEST_F(request_reply_test, a_failing_statement_rolls_the_whole_reply_back_and_closes_the_viewer) {
    request_viewer* v = open_goods();
    ASSERT_NE(v, nullptr);
    // Dropped only after the viewer is open, so opening works and the reply fails when it comes to
    // write the store's log.
    db().exec_direct(QStringLiteral("DROP TABLE stock_carbar_control"));
    // The rows are counted table by table in this test because written_rows would itself query the
    // dropped table.
    const int inbox_rows = count(QStringLiteral("SELECT count(*) FROM dabir_inbox"));
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("10"));
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // The viewer closes although the reply failed, and the user learns of the failure from a
    // message box.
    EXPECT_FALSE(viewer_open());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith(QStringLiteral("msg_box|"))) << shown.back().toStdString();
    // No notice to A may remain either: the inbox must have exactly the rows it had before the
    // save.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), inbox_rows);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE pasokh <> ''")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_sanad_save")), 0);
    // The approval and the typed 10 are undone with the rest, so the request is as it was before
    // the reply.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM stock_request")).toInt(), 0);
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 1), db::decimal(0));
}

// Another workstation in the middle of saving the request.
class held_request_reply_test : public with_held_rows<request_reply_test> {};

TEST_F(held_request_reply_test, the_reply_leaves_the_window_answering_gives_the_in_use_notice_and_goes_through_later) {
    request_viewer* v = open_goods();
    ASSERT_NE(v, nullptr);
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("10"));
    v->SSTab2->setCurrentIndex(2);
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    // Counted before the row is held, to be compared after the failed attempt.
    const int before = written_rows();
    // Clears earlier messages so that the box count below covers this save alone.
    shown.clear();
    // While the reply waits the window goes on answering: a timer runs and a
    // key typed into the reply is taken, the notice not yet shown.
    QString typed_meanwhile;
    // Setting attach to itself changes no value but still takes the lock on the request's row,
    // which is what the reply has to wait for.
    const std::vector<qsizetype> boxes = press_while_held(
        QStringLiteral("UPDATE stock_request SET attach = attach WHERE company = 1 AND serial = 31"), v,
        [&] { QTest::mouseClick(v->reply.m_save, Qt::LeftButton); },
        [&] {
            // End puts the cursor behind the filled-in text, so the typed letter is appended and
            // can be checked exactly.
            QTest::keyClick(v->reply.mpasokh, Qt::Key_End);
            QTest::keyClick(v->reply.mpasokh, Qt::Key_A);
            typed_meanwhile = v->reply.mpasokh->text();
        });
    // Zero both times: no message box had appeared while the reply was still waiting.
    EXPECT_EQ(boxes, (std::vector<qsizetype>{0, 0}));
    EXPECT_EQ(typed_meanwhile, QStringLiteral("سند تاييد شدa"));
    // One notice in all for the failed save, and it is the in-use sentence rather than a general
    // error.
    ASSERT_EQ(message_boxes(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + db::in_use_sentence) << shown.back().toStdString();
    EXPECT_FALSE(viewer_open());
    // Giving up after the wait leaves nothing behind, neither log entries nor an answer nor the
    // typed quantity.
    EXPECT_EQ(written_rows(), before);
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 1), db::decimal(0));

    // Once the other workstation is done the same reply goes through, once.
    run_pending_row(0);
    // The first viewer has been closed, so the pointer has to be fetched again.
    v = viewer();
    ASSERT_NE(v, nullptr);
    // The quantity typed earlier went with the closed viewer and has to be entered anew.
    test_support::type_cell(v->SSDBGRID1, 0, 3, QStringLiteral("10"));
    v->SSTab2->setCurrentIndex(2);
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(viewer_open());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tayid FROM stock_request")).toInt(), 1);
    EXPECT_EQ(approved(QStringLiteral("stock_request_radif"), 1), db::decimal(10));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 41")), QStringLiteral("سند تاييد شد"));
    // Exactly one entry in each table: the failed attempt left none, and the second one wrote its
    // own only once.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_sanad_save")), 1);
}

}  // namespace
