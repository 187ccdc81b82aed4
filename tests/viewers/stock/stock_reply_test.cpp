/*
 * Drives the reply controls of the receipt viewer with simulated clicks and checks what a reply
 * leaves behind: the answered referral and inbox row, a notice to the sender, a log row, the
 * message boxes and the call back to the cartable. Setup makes inbox item 41, a referral of
 * document 125, the cartable's current item; a test then opens the viewer, ticks a box and saves.
 * The last test calls the referral_answer functions directly, without a form.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/referral_answer/referral_answer.h"
#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/stock/stock_viewer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using viewers::stock::stock_viewer;
namespace ra = referral_answer;

namespace {

class stock_reply_test : public viewer_test {
protected:
    // The base setup runs first because everything after it needs the database. The current item
    // is published here, before a test calls open().
    void SetUp() override {
        viewer_test::SetUp();
        store_document(1, 125, {QStringLiteral("12")});
        refer(18, 125, 41);
        // Item 57 already has a reply and holds the largest inbox number, so a notice written by a
        // test is expected as 58.
        db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, company, girandeh, pasokh) VALUES (57, 1, 'X', 'old')"));
        // Clicks the yes/no question on behalf of the user; other forms are left alone. The lambda
        // reads agree when the question appears, so a test may change it after setup.
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                (agree ? q->m_ok : q->m_cancel)->click();
        };
        // Records each reply reported to the cartable as "serial|text", which shows both which
        // item was reported and how many times.
        cartable::current().opened([this](qint64 serial, const QString& text) {
            written << QString::number(serial) + QStringLiteral("|") + text;
        });
        cartable_on_keeping_sink(0);
    }
    // Publishes item 41 without calling opened() again, so the callback registered in setup stays
    // in place. The sender, faras, is the one who later receives the notice, and kind_name appears
    // in the notice and log texts.
    void cartable_on_keeping_sink(int tab) {
        cartable::current_item item;
        item.serial = 41;
        item.sanad = 125;
        item.mozoh = QStringLiteral("موضوع");
        item.faras = QStringLiteral("A");
        item.no = QStringLiteral("18");
        item.kind_name = QStringLiteral("رسيد انبار");
        cartable::current().publish(static_cast<cartable::cartable_tab>(tab), item);
    }
    // show_form takes only the form's name, so the document number has to be placed in to_show()
    // beforehand.
    stock_viewer* open() {
        startup::to_show().resid_to_show = 125;
        startup::show_form(QStringLiteral("stock_resid_view"));
        return startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_resid_view"));
    }
    // A form released with deleteLater is destroyed only when its DeferredDelete event is
    // delivered, and no event loop runs here to do it. The events are therefore sent by hand
    // before looking the form up. Once this returns false, the pointer from open() must not be
    // used.
    bool is_open() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return startup::loaded_form(QStringLiteral("stock_resid_view")) != nullptr;
    }
    bool agree = true;
    QStringList written;
};

TEST_F(stock_reply_test, a_confirmed_reply_answers_the_referral_notifies_the_sender_and_closes) {
    stock_viewer* v = open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->reply.m_save->isEnabled());
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("سند تاييد شد"));
    // Another row current meanwhile: the reply still goes to item 41's row.
    cartable::current_item other;
    other.serial = 57;
    cartable::current().publish(cartable::cartable_tab::received, other);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // The viewer is gone from here on, so the remaining checks read the database and the recorded
    // calls, not v.
    EXPECT_FALSE(is_open());

    const db::row_set arja = db().query(QStringLiteral("SELECT pasokh, ok, person_pasokh, return_date FROM dabir_auto_arja"));
    // The reply is written into the existing referral row; no second row is added.
    ASSERT_EQ(arja.record_count(), 1);
    EXPECT_EQ(arja.rows()[0].value(0).toString(), QStringLiteral("سند تاييد شد"));
    EXPECT_EQ(arja.rows()[0].value(1).toInt(), 1);
    EXPECT_EQ(arja.rows()[0].value(2).toString(), QStringLiteral("B"));
    EXPECT_EQ(arja.rows()[0].value(3).toString(), QStringLiteral("1403/02/01"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 41")).toString(),
              QStringLiteral("سند تاييد شد"));
    // The notice takes number 58, after 57, and runs the other way from the referral: from B to A.
    // The reply travels in pasokh2, while pasokh stays blank because A has not answered the
    // notice.
    const db::row_set notice = db().query(QStringLiteral("SELECT girandeh, faras, olaviat, aghdam, pasokh2, pasokh, ") +
                                          db::identifier(QStringLiteral("no")) +
                                          QStringLiteral(" FROM dabir_inbox WHERE serial = 58"));
    ASSERT_EQ(notice.record_count(), 1);
    const QVariantList& n = notice.rows()[0];
    EXPECT_EQ(n.value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(n.value(1).toString(), QStringLiteral("B"));
    EXPECT_EQ(n.value(2).toString(), QStringLiteral("فوري"));
    EXPECT_EQ(n.value(3).toString(),
              QStringLiteral("رسيد انبار به شماره سريال ") + QStringLiteral("125") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(n.value(4).toString(), QStringLiteral("سند تاييد شد"));
    EXPECT_EQ(n.value(5).toString().trimmed(), QString());
    EXPECT_EQ(n.value(6).toString().trimmed(), QStringLiteral("0"));
    // The log text starts with a space and names the sender, unlike the notice text checked above.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"),
                          {QStringLiteral("پاسخ")}).toString(),
              QStringLiteral(" رسيد انبار به شماره سريال ") + QStringLiteral("125") + QStringLiteral(" ارسال شده از ") +
                  QStringLiteral("A"));
    // Comparing the whole list proves a single report, for item 41 and not for 57, the current
    // item at the time of saving.
    EXPECT_EQ(written, QStringList{QStringLiteral("41|سند تاييد شد")});
}

TEST_F(stock_reply_test, the_two_boxes_exclude_each_other_and_carry_their_reply) {
    stock_viewer* v = open();
    ASSERT_NE(v, nullptr);
    QTest::keyClicks(v->reply.mpasokh, QStringLiteral("typed"));
    // Ticking a box replaces whatever was typed with that box's standard reply.
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("سند تاييد شد"));
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    EXPECT_FALSE(v->reply.ok->isChecked());
    EXPECT_TRUE(v->reply.not_ok->isChecked());
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("عدم تاييد سند"));
    // Clicking the ticked box again leaves neither ticked and clears the reply too.
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    EXPECT_FALSE(v->reply.not_ok->isChecked());
    EXPECT_EQ(v->reply.mpasokh->text(), QString());
}

TEST_F(stock_reply_test, a_refused_or_declined_reply_writes_nothing_and_leaves_the_viewer_open) {
    const int before = answer_rows();
    stock_viewer* v = open();
    ASSERT_NE(v, nullptr);
    // With text present, the missing choice between the two boxes is the only reason left to
    // refuse.
    QTest::keyClicks(v->reply.mpasokh, QStringLiteral("some reply"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    // The tick fills in its own reply, so the text has to be blanked after it. Spaces alone count
    // as no text.
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    for (const char* reply : {"", "   "}) {
        v->reply.mpasokh->setText(QString::fromLatin1(reply));
        QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
        EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" متن پاسخ وارد نشده است ") +
                                    QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"))
            << '"' << reply << '"';
    }
    // Box and text are now both valid, so the save gets as far as the question, which is answered
    // no. The viewer stays open with the text kept.
    agree = false;
    v->reply.mpasokh->setText(QStringLiteral("نه"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_TRUE(is_open());
    EXPECT_EQ(answer_rows(), before);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("نه"));
}

// Answered elsewhere, or recalled by its sender (the inbox row gone), while
// the viewer was open: the reply is refused with the notice that says which,
// and nothing is written.
TEST_F(stock_reply_test, an_item_no_longer_pending_says_why_and_writes_nothing) {
    // Both cases run in turn on one open viewer. The order matters: the first needs the inbox row
    // to exist, the second removes it.
    const struct {
        const char* name;
        QString change;
        QString notice;
    } cases[] = {
        {"answered", QStringLiteral("UPDATE dabir_inbox SET pasokh = 'از جاي ديگر' WHERE serial = 41"),
         ra::texts::answered_already},
        {"recalled", QStringLiteral("DELETE FROM dabir_inbox WHERE serial = 41"),
         QStringLiteral(" اين مورد توسط فرستنده حذف شده است ") + QStringLiteral("\r\r") +
             QStringLiteral("  ثبت امكان پذير نيست")},
    };
    stock_viewer* v = open();
    ASSERT_NE(v, nullptr);
    // One tick serves both cases, since a refused save leaves the box and its text as they were.
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(c.change);
        // Counted after the change, so that the deleted inbox row is not mistaken for an effect of
        // the save.
        const int before = answer_rows();
        QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
        EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + c.notice);
        EXPECT_EQ(answer_rows(), before);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''")), 0);
        EXPECT_TRUE(written.isEmpty());
    }
}

TEST_F(stock_reply_test, a_closed_cartable_closes_the_viewer_without_writing) {
    stock_viewer* v = open();
    ASSERT_NE(v, nullptr);
    const int before = answer_rows();
    // With the cartable closed there is no current item to answer, so saving just closes the
    // viewer, even with a box ticked and agree true.
    cartable::current().closed();
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_FALSE(is_open());
    EXPECT_EQ(answer_rows(), before);
}

TEST_F(stock_reply_test, a_rejected_reply_stores_ok_0_and_the_notice_takes_the_largest_number_plus_one) {
    // The answered item is number 0, so the company's largest is 0.
    db().exec(QStringLiteral("DELETE FROM dabir_inbox WHERE serial = 57"));
    // There is no WHERE, so this relies on item 41 being the only row left after the delete above.
    // The referral's inbox column is changed to match in the next statement, as it links the two.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET serial = 0"));
    db().exec(QStringLiteral("UPDATE dabir_auto_arja SET inbox = 0"));
    // Another company's larger number must not count: the notice is expected as 0 + 1 = 1, not 91.
    db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, company, pasokh) VALUES (90, 2, '')"));
    ra::answer a;
    a.inbox = 0;
    a.document = 125;
    a.sanad = QStringLiteral("125");
    a.faras = QStringLiteral("A");
    a.refused = true;
    a.reply = QStringLiteral(" نه ");
    // An empty string means there is no reason to refuse the reply.
    ASSERT_EQ(ra::refusal(a), QString());
    EXPECT_EQ(ra::answer_referral(db(), {18, QStringLiteral("x "), QStringLiteral(" y ")}, a), ra::result::answered);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 0);
    // The reply is stored without its surrounding spaces.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pasokh FROM dabir_auto_arja")).toString(), QStringLiteral("نه"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE company = 1 AND serial = 1 AND pasokh2 = ?"),
                    {QStringLiteral("نه")}), 1);
    // Answering again finds the item answered: nothing more is written.
    EXPECT_EQ(ra::answer_referral(db(), {18, QStringLiteral("x "), QStringLiteral(" y ")}, a), ra::result::not_pending);
    // The answered item 0 and its notice 1; a second notice would make three.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE company = 1")), 2);
}

}  // namespace
