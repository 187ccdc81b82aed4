/*
 * Checks the Code 39 encoder bottom up: single characters against known patterns, then joined
 * text, then pixels painted by the widget. A pattern is a string with one digit a module, 1 for a
 * bar and 0 for a space. The text test builds its expected values from code39_character, so it
 * relies on the character tests before it.
 */
#include "platform/imaging/code39_view.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace imaging;

TEST(code39, characters_give_their_published_module_patterns) {
    const std::pair<char, const char*> cases[] = {
        {'*', "100101101101"}, {'0', "101001101101"}, {'1', "110100101011"},
        {'A', "110101001011"}, {'a', "110101001011"}, {'-', "100101011011"},
    };
    for (const auto& [c, modules] : cases)
        EXPECT_EQ(code39_character(QLatin1Char(c)), QString::fromLatin1(modules)) << c;
}

TEST(code39, every_character_has_three_wide_elements_of_its_kind) {
    const QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
    for (const QChar c : all) {
        const QString m = code39_character(c);
        // Nine elements, three of them wide: 12 modules; bars at both ends.
        EXPECT_EQ(m.size(), 12) << c.toLatin1();
        // Characters are joined by a single 0, so a pattern ending in a space would blur into that
        // gap.
        EXPECT_EQ(m.front(), QLatin1Char('1'));
        EXPECT_EQ(m.back(), QLatin1Char('1'));
    }
    EXPECT_TRUE(code39_character(QChar(0x06A9)).isEmpty());  // a Persian letter
    EXPECT_TRUE(code39_character(QLatin1Char('#')).isEmpty());
}

TEST(code39, a_text_is_shown_as_typed_without_start_or_stop_characters) {
    EXPECT_EQ(code39_modules(QStringLiteral("A1")), code39_character(QLatin1Char('A')) + QStringLiteral("0") +
                                                        code39_character(QLatin1Char('1')));
    // The unknown character goes together with its gap: no trailing 0 is left.
    EXPECT_EQ(code39_modules(QStringLiteral("A#")), code39_character(QLatin1Char('A')));
    EXPECT_TRUE(code39_modules(QString()).isEmpty());

    code39_view view;
    view.resize(300, 80);
    view.set_text(QStringLiteral("AB12"));
    EXPECT_EQ(view.text(), QStringLiteral("AB12"));
    QImage shot(view.size(), QImage::Format_RGB32);
    view.render(&shot);
    // Some bar was drawn.
    bool black = false;
    // One row is enough, as bars run vertically; below 64 counts as black.
    for (int x = 0; x < shot.width() && !black; ++x)
        black = qGray(shot.pixel(x, 10)) < 64;
    EXPECT_TRUE(black);
}
