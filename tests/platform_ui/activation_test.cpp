/*
 * Counts how often activation and deactivation handlers run as windows are opened, switched, sent
 * behind another window and hidden. Handlers are hung on a form before it is shown, and the test
 * main area then drives the window changes. The counts are cumulative within a test, so each
 * expectation depends on the steps before it.
 */
#include "platform/ui/activation.h"
#include "support/main_area.h"

#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window that counts what the rule did to it.
struct counted_window {
    std::unique_ptr<QWidget> form;
    int activations = 0;
    int deactivations = 0;
    explicit counted_window(const char* name) : form(std::make_unique<QWidget>()) {
        form->setObjectName(QString::fromLatin1(name));
        form->resize(300, 200);
        // Both handlers keep the address of this object, so it must not be moved while its form
        // can still be activated.
        ui::on_activation(form.get(), [this] { ++activations; });
        ui::on_deactivation(form.get(), [this] { ++deactivations; });
    }
};

TEST(platform_ui_activation, a_child_window_is_activated_when_opened_switched_to_and_when_the_main_window_is_back) {
    test_support::main_area main;
    // Declared after main and so destroyed before it: a parent widget deletes its children, and a
    // form deleted that way would be deleted again by its unique_ptr.
    counted_window a("activation_a"), b("activation_b");
    main.open(a.form.get());
    EXPECT_EQ(a.activations, 1);
    EXPECT_EQ(ui::activation_count(a.form.get()), 1);

    main.open(b.form.get());
    EXPECT_EQ(b.activations, 1);
    EXPECT_EQ(a.activations, 1);
    EXPECT_EQ(a.deactivations, 1);

    // Back to the first: it alone is activated, the second left.
    main.area->setActiveSubWindow(test_support::main_area::frame_of(a.form.get()));
    QApplication::processEvents();
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);
    EXPECT_EQ(b.deactivations, 1);

    // The main window behind another window and in front again: only the
    // active child window is activated again.
    main.main_window_back_in_front();
    EXPECT_EQ(a.activations, 3);
    // One deactivation came from opening b, the second from the main window going behind. The
    // third activation is its return.
    EXPECT_EQ(a.deactivations, 2);
    EXPECT_EQ(b.activations, 1);

    main.switch_away_and_back(b.form.get());
    EXPECT_EQ(b.activations, 2);
    EXPECT_EQ(ui::activation_count(b.form.get()), 2);
}

TEST(platform_ui_activation, the_steps_of_a_form_run_in_the_order_hung_on_and_a_page_inside_it_is_activated_too) {
    test_support::main_area main;
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("activation_steps"));
    auto* tabs = new QTabWidget(form.get());
    auto* page = new QLabel(QStringLiteral("page"));
    // The tab widget takes over the page, so deleting the form deletes both.
    tabs->addTab(page, QStringLiteral("1"));
    QStringList said;
    ui::on_activation(form.get(), [&] { said << QStringLiteral("first"); });
    ui::on_activation(form.get(), [&] { said << QStringLiteral("second"); });
    ui::on_activation(page, [&] { said << QStringLiteral("page"); });
    main.open(form.get());
    EXPECT_EQ(said.size(), 3);
    EXPECT_TRUE(said.contains(QStringLiteral("page")));
    // Only the order of the form's own two steps is fixed. The page may come before or after them,
    // but not between.
    EXPECT_EQ(said.mid(said.indexOf(QStringLiteral("first")), 2),
              (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    said.clear();
    main.switch_away_and_back(form.get());
    EXPECT_TRUE(said.contains(QStringLiteral("page")));
    EXPECT_EQ(said.mid(said.indexOf(QStringLiteral("first")), 2),
              (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(platform_ui_activation, a_window_standing_alone_is_activated_when_shown_and_when_back_in_front) {
    test_support::main_area main;
    counted_window alone("activation_alone");
    alone.form->show();
    alone.form->activateWindow();
    // The window system may activate a window some time after the request, so the count is read
    // only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(alone.form.get()));
    EXPECT_EQ(alone.activations, 1);
    main.switch_away_and_back(alone.form.get());
    EXPECT_EQ(alone.activations, 2);
    EXPECT_EQ(alone.deactivations, 1);
    alone.form->hide();
    // Hiding an active window counts as leaving it: one deactivation from the switch away, one
    // from here.
    EXPECT_EQ(alone.deactivations, 2);
}

TEST(platform_ui_activation, a_form_with_nothing_hung_on_the_rule_counts_no_activation) {
    test_support::main_area main;
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("activation_none"));
    main.open(form.get());
    // Opening alone does not raise the count, so zero does not mean that a form was never shown.
    EXPECT_EQ(ui::activation_count(form.get()), 0);
}

}  // namespace
