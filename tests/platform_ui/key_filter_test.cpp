/*
 * Types into line edits that carry a key filter and compares the text that got in with the number
 * of beeps. The fixture routes beeps to a counter through set_beep_hook and restores the earlier
 * hook at the end. Number, percent, custom and mask rules are covered; in each, a refused
 * character costs one beep and leaves the text alone.
 */
#include "platform/ui/beep.h"
#include "platform/ui/key_filter.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class platform_ui_key_filter_test : public ::testing::Test {
protected:
    void SetUp() override {
        // set_beep_hook hands back the hook it replaces. The new one holds `this`, so TearDown
        // must remove it before the fixture goes.
        old_ = ui::set_beep_hook([this] { ++beeps; });
    }
    void TearDown() override { ui::set_beep_hook(old_); }

    int beeps = 0;
    ui::beep_function old_;
};

struct typed_case {
    bool percent;
    QString keys;
    QString text;
    int beeps;
};

TEST_F(platform_ui_key_filter_test, refused_keys_beep_and_are_dropped) {
    // In "-3 " both the minus and the blank are refused, which leaves "3" and two beeps. The
    // percent sign passes only under the percent rule.
    const typed_case cases[] = {
        {false, QStringLiteral("12,345.5"), QStringLiteral("12,345.5"), 0},
        {false, QStringLiteral("1a2"), QStringLiteral("12"), 1},
        {false, QStringLiteral("5%"), QStringLiteral("5"), 1},
        {false, QStringLiteral("-3 "), QStringLiteral("3"), 2},
        {true, QStringLiteral("12.5%"), QStringLiteral("12.5%"), 0},
        {true, QStringLiteral("x%"), QStringLiteral("%"), 1},
    };
    for (const typed_case& c : cases) {
        beeps = 0;
        QLineEdit box;
        if (c.percent)
            ui::install_percent_keys(&box);
        else
            ui::install_number_keys(&box);
        QTest::keyClicks(&box, c.keys);
        EXPECT_EQ(box.text(), c.text) << c.keys.toStdString();
        EXPECT_EQ(beeps, c.beeps) << c.keys.toStdString();
    }
}

TEST_F(platform_ui_key_filter_test, backspace_and_moving_keys_pass) {
    QLineEdit box;
    ui::install_number_keys(&box);
    QTest::keyClicks(&box, QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Tab);
    // Backspace takes the 3 off "123"; Left and Tab change no text.
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(platform_ui_key_filter_test, a_rule_of_its_own) {
    QLineEdit box;
    ui::install_key_filter(&box, [](QChar c) { return c == QLatin1Char('y'); });
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), QStringLiteral("y"));
    EXPECT_EQ(beeps, 2);
}

TEST_F(platform_ui_key_filter_test, a_mask_lets_in_digits_blanks_and_its_own_fixed_characters) {
    struct mask_case {
        const char* mask;
        QString keys;
        QString text;
        int beeps;
    };
    // The rule looks at which characters the mask contains, not at where they stand: "1,2505" gets
    // in although the comma is out of place, while the dot, absent from that mask, beeps.
    const mask_case cases[] = {
        {"####/##/##", QStringLiteral("1403/02/ 1"), QStringLiteral("1403/02/ 1"), 0},
        {"####/##/##", QStringLiteral("1403-02.01"), QStringLiteral("14030201"), 2},
        {"####.#", QStringLiteral("12.5,"), QStringLiteral("12.5"), 1},
        {"###,###,###", QStringLiteral("1,250.5"), QStringLiteral("1,2505"), 1},
        {"#####", QStringLiteral("12a%3"), QStringLiteral("123"), 2},
    };
    for (const mask_case& c : cases) {
        beeps = 0;
        QLineEdit box;
        ui::install_key_filter(&box, ui::mask_key_rule(QString::fromLatin1(c.mask)));
        QTest::keyClicks(&box, c.keys);
        // Backspace must work under a mask rule too: "12.5" becomes "12." with no further beep.
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.text(), c.text.chopped(1)) << c.mask << " " << c.keys.toStdString();
        EXPECT_EQ(beeps, c.beeps) << c.mask << " " << c.keys.toStdString();
    }
}

}  // namespace
