/*
 * Checks that a tab page makes its widgets late and once: at its first showing, or earlier through
 * build_now. made_page holds a two-tab widget whose second page is the lazy one, and its build
 * callback counts its own runs. The tests switch tabs or call build_now, then read that count and
 * the label the callback made.
 */
#include "viewer_fixture.h"

#include "viewers/kit/lazy_page.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace viewers;

namespace {

class lazy_page_test : public viewer_test {};

struct made_page {
    QTabWidget tabs;
    lazy_page* page = nullptr;
    QLabel* label = nullptr;
    int builds = 0;

    made_page() {
        tabs.addTab(new QWidget(&tabs), QStringLiteral("اول"));
        page = new lazy_page(&tabs, QStringLiteral("دوم"), [this](QWidget* p, QVBoxLayout* layout) {
            ++builds;
            label = new QLabel(QStringLiteral("متن"), p);
            layout->addWidget(label);
        });
        // The label's width is checked against 100 later, so the tabs need a set size well above
        // that.
        tabs.resize(400, 300);
    }
};

TEST_F(lazy_page_test, the_widgets_are_made_at_the_first_showing_and_shown_laid_out_at_once) {
    made_page m;
    m.tabs.show();
    EXPECT_EQ(m.tabs.tabText(1), QStringLiteral("دوم"));
    EXPECT_FALSE(m.page->built());
    EXPECT_EQ(m.builds, 0);
    click_tab(&m.tabs, 1);
    ASSERT_EQ(m.builds, 1);
    ASSERT_NE(m.label, nullptr);
    EXPECT_TRUE(m.label->isVisible());
    EXPECT_GT(m.label->width(), 100);
    EXPECT_TRUE(m.page->isAncestorOf(m.label));
    click_tab(&m.tabs, 0);
    click_tab(&m.tabs, 1);
    EXPECT_EQ(m.builds, 1);
}

TEST_F(lazy_page_test, widgets_asked_for_early_are_made_once_and_show_with_their_page) {
    made_page m;
    m.page->build_now();
    m.page->build_now();
    ASSERT_EQ(m.builds, 1);
    EXPECT_FALSE(m.label->isVisible());
    m.tabs.show();
    click_tab(&m.tabs, 1);
    EXPECT_EQ(m.builds, 1);
    EXPECT_TRUE(m.label->isVisible());
}

}  // namespace
