/*
 * Checks that align_figures shows a box's text at the right edge while idle and at the left while
 * it is edited, whichever way the window is laid out. It also checks that the optional callback
 * runs on focus in and out and may rewrite the text. Alignment is compared as it appears on the
 * screen, not as the flag is stored.
 */
#include "platform/ui/figure_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Where the box puts its text on the screen.
Qt::Alignment on_screen(const QLineEdit& box) {
    // Without AlignAbsolute, AlignLeft means the leading edge and turns into the right edge in a
    // right-to-left box. visualAlignment settles that, and the masks then drop the vertical part
    // and the absolute flag, leaving a plain left or right.
    return QStyle::visualAlignment(box.layoutDirection(), box.alignment()) & Qt::AlignHorizontal_Mask &
           ~Qt::AlignAbsolute;
}

TEST(platform_ui_figure_box_test, figures_are_typed_from_the_left_and_shown_from_the_right_in_either_direction) {
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        QWidget window;
        window.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&window);
        auto* figures = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(figures);
        layout->addWidget(other);
        QStringList told;
        ui::align_figures(figures, [&told](QLineEdit* box, bool focused) {
            told << (focused ? QStringLiteral("in ") : QStringLiteral("out ")) + box->text();
            box->setText(focused ? QStringLiteral("1500") : QStringLiteral("1,500"));
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Showing the window may already have focused `figures` and run the callback, so the focus
        // is moved away before the record is cleared.
        other->setFocus();
        told.clear();
        figures->setText(QStringLiteral("1,500"));
        EXPECT_EQ(on_screen(*figures), Qt::AlignRight) << int(direction);

        figures->setFocus();
        EXPECT_EQ(on_screen(*figures), Qt::AlignLeft) << int(direction);
        EXPECT_EQ(figures->text(), QStringLiteral("1500"));
        QTest::keyClick(figures, Qt::Key_Tab);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(on_screen(*figures), Qt::AlignRight) << int(direction);
        EXPECT_EQ(figures->text(), QStringLiteral("1,500"));
        // The callback notes the text before it changes it, so each entry holds the form the
        // previous step left.
        EXPECT_EQ(told, (QStringList{QStringLiteral("in 1,500"), QStringLiteral("out 1500")}));
    }
}

TEST(platform_ui_figure_box_test, a_box_without_a_reformat_keeps_its_text) {
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    auto* figures = new QLineEdit(QStringLiteral("12"), &window);
    ui::align_figures(figures);
    EXPECT_EQ(on_screen(*figures), Qt::AlignRight);
    EXPECT_TRUE(figures->alignment() & Qt::AlignAbsolute);
    EXPECT_EQ(figures->text(), QStringLiteral("12"));
}

}  // namespace
