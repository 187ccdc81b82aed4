/*
 * Checks that the busy pointer is set and removed as a pair, and that Esc closes a form, whether
 * passed in directly or heard by an installed filter. The override pointer belongs to the whole
 * application, so a test must leave none behind.
 */
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(platform_ui_busy, an_hourglass_until_the_end_even_after_two_begins) {
    ui::begin_busy();
    // Qt stacks override cursors, so a second push here would outlive the single end_busy below.
    ui::begin_busy();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    ui::end_busy();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::is_busy());
    EXPECT_LE(ui::busy_start(), ui::busy_end());
}

TEST(platform_ui_busy, end_without_begin_leaves_the_pointer_alone) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
    ui::end_busy();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // Takes back the pointer this test set itself, or later tests would find it.
    QGuiApplication::restoreOverrideCursor();
}

TEST(platform_ui_escape_closes_form, esc_closes_other_keys_do_not) {
    QWidget form;
    form.show();
    EXPECT_FALSE(ui::escape_closes_form(&form, Qt::Key_Return));
    EXPECT_TRUE(form.isVisible());
    // 27 is the character code of Esc, a different number from Qt::Key_Escape; both close a form.
    EXPECT_TRUE(ui::escape_closes_form(&form, 27));
    EXPECT_FALSE(form.isVisible());
}

TEST(platform_ui_escape_closes_form, a_child_window_closes_its_sub_window) {
    QMdiArea area;
    auto* form = new QWidget;
    QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    EXPECT_TRUE(ui::escape_closes_form(form, Qt::Key_Escape));
    // Delete-on-close only posts the deletion, so it is carried out here before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

TEST(platform_ui_escape_closes_form, the_filter_hears_esc_in_any_control) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* box = new QLineEdit(&form);
    layout->addWidget(box);
    ui::install_escape_close(&form);
    form.show();
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
