/*
 * Drives a date box in a real, active window and checks what it reads, refuses and does with the
 * focus. The fixture swaps the global refusal notice for one that collects texts in `notices`, and
 * puts the old one back afterwards. Tests either move the focus to the second box, which makes the
 * date box judge its text, or call check_date directly.
 */
#include "platform/ui/beep.h"
#include "platform/ui/date_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form with a date box and another box to move the focus to.
class platform_ui_date_box_test : public ::testing::Test {
protected:
    void SetUp() override {
        old_notice_ = ui::refusal_notice();
        // The function holds `this`, so it must not outlive the fixture; TearDown replaces it.
        ui::refusal_notice() = [this](const QString& text) { notices << text; };
        auto* layout = new QVBoxLayout(&form);
        box = new ui::date_box(&form);
        other = new QLineEdit(&form);
        layout->addWidget(box);
        layout->addWidget(other);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        box->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override { ui::refusal_notice() = old_notice_; }

    // Pending events run after the move, so a focus change that was queued is also done before a
    // test looks.
    void leave_box() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget form;
    ui::date_box* box;
    QLineEdit* other;
    QStringList notices;
    ui::notice_function old_notice_;
};

TEST_F(platform_ui_date_box_test, empty_box_reads_as_the_empty_date) {
    EXPECT_EQ(box->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(box->date_text(), calendar::empty_date);
}

TEST_F(platform_ui_date_box_test, typed_digits_fill_the_mask) {
    QTest::keyClicks(box, QStringLiteral("14020715"));
    EXPECT_EQ(box->date_text(), QStringLiteral("1402/07/15"));
}

TEST_F(platform_ui_date_box_test, a_refused_date_is_shown_and_keeps_the_focus) {
    // Month 13 is past the last month, 12.
    box->set_date_text(QStringLiteral("1402/13/01"));
    leave_box();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first(), QStringLiteral(" خطا ماه صحيح وارد نشده است "));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(platform_ui_date_box_test, a_valid_or_empty_date_lets_the_focus_go) {
    for (const QString& date : {QStringLiteral("1402/07/15"), QStringLiteral("    /  /  ")}) {
        // The first date leaves the focus on `other`, so each pass must start by bringing it back.
        box->setFocus(Qt::OtherFocusReason);
        box->set_date_text(date);
        leave_box();
        EXPECT_TRUE(notices.isEmpty()) << date.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), other) << date.toStdString();
    }
}

TEST_F(platform_ui_date_box_test, check_date_refuses_with_the_box_rule) {
    // The rule answers with the refusal text, and an empty string accepts: 9999 gives "no", 1402
    // gives nothing.
    box->set_date_rule([](const QString& text) {
        return text.startsWith(QLatin1Char('9')) ? QStringLiteral("no") : QString();
    });
    box->set_date_text(QStringLiteral("9999/01/01"));
    EXPECT_FALSE(box->check_date());
    EXPECT_EQ(notices, QStringList{QStringLiteral("no")});
    box->set_date_text(QStringLiteral("1402/01/01"));
    EXPECT_TRUE(box->check_date());
}

}  // namespace
