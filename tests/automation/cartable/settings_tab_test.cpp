/*
 * Drives the cartable's settings page through real clicks and keystrokes, then compares the stored
 * record and the notices shown. The fixture opens the page and reads user B's record back, while
 * the inherited window records notices and questions and answers them. The tests cover what a save
 * writes, what it must leave alone, and when it has to refuse.
 */
#include "automation/cartable/personal/settings_tab.h"
#include "personal_fixture.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using cartable::personal::settings_tab;

class settings_page : public cartable_test::personal_window {
protected:
    // Yields null when the window does not open, so each test asserts on the result before
    // touching a box.
    settings_tab* open_settings() {
        cartable::payam* w = open_cartable(8);
        return w ? w->settings : nullptr;
    }
    // Tests pick values by position: 2 is the interval, 3 the substitute, 4 the email. front()
    // needs a row, so this must not be called once B's record is deleted; that test counts rows
    // instead.
    QVariantList stored() {
        return db().query(QStringLiteral("SELECT alarm_all, alarm_fori, alarm_time, person_add, email, arja_car "
                                         "FROM dabir_adari WHERE name = 'B'"))
            .rows()
            .front();
    }
};

TEST_F(settings_page, the_alarms_interval_and_substitute_are_saved_and_nothing_else) {
    db().exec(QStringLiteral("UPDATE dabir_adari SET alarm_time = 5, email = 'b@x', arja_car = 1, vahead = 'مالي' "
                             "WHERE name = 'B'"));
    db().exec(QStringLiteral("INSERT INTO dabir_adari_vahead (serial, radif, name, vahead, company) VALUES (1, 1, 'B', 'مالي', 1)"));
    settings_tab* t = open_settings();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->mvahead->text(), QStringLiteral("مالي"));
    EXPECT_EQ(t->malarm_time->text(), QStringLiteral("5"));
    EXPECT_TRUE(t->referral_flags[4]->isChecked());
    EXPECT_EQ(t->list_vahead->count(), 1);
    // The interval takes two digits at most, and digits only.
    t->malarm_time->setFocus();
    t->malarm_time->selectAll();
    QTest::keyClick(t->malarm_time, Qt::Key_Backspace);
    // Typed key by key so that the box's input rules apply: "a" is rejected, 1 and 2 are taken,
    // and 3 is one digit too many, which leaves 12.
    QTest::keyClicks(t->malarm_time, QStringLiteral("a123"));
    EXPECT_EQ(t->malarm_time->text(), QStringLiteral("12"));
    QTest::mouseClick(t->malarm_fori, Qt::LeftButton);
    test_support::pick(t->mperson_add, QStringLiteral("C"));
    // Changing what the page only shows changes nothing stored.
    t->memail->setText(QStringLiteral("other@x"));
    click(t->m_update3);
    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" ذخيره شد ")});
    // Alarm flag, interval and substitute are new, while the email is still b@x despite the text
    // put in its box.
    EXPECT_EQ(stored(), (QVariantList{0, 1, 12, QStringLiteral("C"), QStringLiteral("b@x"), 1}));
    // An empty interval is stored as 0, an empty substitute as empty.
    t->malarm_time->clear();
    t->mperson_add->setFocus();
    t->mperson_add->lineEdit()->selectAll();
    QTest::keyClick(t->mperson_add->lineEdit(), Qt::Key_Backspace);
    click(t->m_update3);
    EXPECT_EQ(stored().mid(2, 2), (QVariantList{0, QString()}));
}

TEST_F(settings_page, a_substitute_typed_outside_the_list_is_refused_and_not_saved) {
    settings_tab* t = open_settings();
    ASSERT_NE(t, nullptr);
    t->mperson_add->setFocus();
    QTest::keyClicks(t->mperson_add->lineEdit(), QStringLiteral("Z"));
    // Moving the focus away is what sets off the check of the typed name; processEvents lets any
    // pending handling finish before the notices are read.
    t->malarm_time->setFocus();
    QApplication::processEvents();
    const QStringList refused{QStringLiteral(" پارامتر وارد شده معتبر نميباشد 0000  لطفا مجدد وارد نماييد ")};
    EXPECT_EQ(notices(), refused);
    // A click on the save checks it again and writes nothing.
    shown.clear();
    click(t->m_update3);
    EXPECT_EQ(notices(), refused);
    EXPECT_TRUE(short_notices().isEmpty());
    EXPECT_EQ(stored().value(3), QString());
}

TEST_F(settings_page, saving_without_an_automation_record_writes_nothing_and_says_so) {
    settings_tab* t = open_settings();
    ASSERT_NE(t, nullptr);
    // The record vanishes after the page has read it, so the save finds nothing to update. C's
    // row, with interval 3, is there to show that the 9 does not land on somebody else.
    db().exec(QStringLiteral("DELETE FROM dabir_adari WHERE name = 'B'"));
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add, alarm_time) VALUES ('C', 1, 0, '', 3)"));
    t->malarm_time->setText(QStringLiteral("9"));
    click(t->m_update3);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" دسترسي به فرمهاي درخواست نداريد \r\rشما کاربر اتوماسيون نيستيد  ")});
    EXPECT_TRUE(short_notices().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_adari WHERE alarm_time = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_adari")), 1);
}

// The record changed by another workstation since the page read it, in a
// column the page saves or one it only shows: the save is refused with
// nothing written and the boxes keep what was typed; once read again the
// page saves, twice over.
TEST_F(settings_page, a_save_over_a_record_changed_elsewhere_is_refused_until_read_again) {
    std::unique_ptr<db::connection> other = second_connection();
    // One change hits a column the page saves, the other a column it only shows; both must block
    // the save.
    const char* changes[] = {"UPDATE dabir_adari SET alarm_time = 44 WHERE name = 'B'",
                             "UPDATE dabir_adari SET email = 'elsewhere@x' WHERE name = 'B'"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        db().exec(QStringLiteral("UPDATE dabir_adari SET alarm_time = 5, email = '' WHERE name = 'B'"));
        settings_tab* t = open_settings();
        ASSERT_NE(t, nullptr);
        other->exec(QString::fromLatin1(change));
        // Taken after the other workstation's change, so it is the state a refused save has to
        // leave in place.
        const QVariantList changed = stored();
        t->malarm_time->setText(QStringLiteral("9"));
        shown.clear();
        questions.clear();
        // Answers no to reading again: the save stays refused and the typed 9 stays in the box.
        yes = false;
        click(t->m_update3);
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_TRUE(short_notices().isEmpty());
        EXPECT_EQ(stored(), changed);
        EXPECT_EQ(t->malarm_time->text(), QStringLiteral("9"));

        shown.clear();
        questions.clear();
        // Answering yes reads the record again and drops the typed 9: the box shows 44 after the
        // first change and 5 after the second. Nothing is saved by this click itself.
        yes = true;
        click(t->m_update3);
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_EQ(t->malarm_time->text(), changed.value(2).toString());
        shown.clear();
        questions.clear();
        // Two saves in a row, because the first one alters the record too. The page has to take
        // its own save as the new known state, or the 8 would be refused as somebody else's
        // change.
        for (const char* typed : {"7", "8"}) {
            t->malarm_time->setText(QString::fromLatin1(typed));
            click(t->m_update3);
            EXPECT_EQ(stored().value(2).toString(), QString::fromLatin1(typed));
        }
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(short_notices(), (QStringList{QStringLiteral(" ذخيره شد "), QStringLiteral(" ذخيره شد ")}));
        EXPECT_EQ(stored().value(4), changed.value(4));
    }
}

}  // namespace
