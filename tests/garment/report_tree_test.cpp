/*
 * Works the report tree with real mouse clicks and key presses, then checks which windows open,
 * which notices appear and how the clicked nodes are marked. A leaf leads to a registered form or
 * to an opener hung on the tree beforehand, and some leaves also need their menu item to be on.
 * The tests hold a tree of their own, except the one for Esc, which goes through the form registry
 * to see the window unloaded.
 */
#include "garment/hub_fixture.h"

#include "garment/tree/report_tree.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace garment;

namespace {

class report_tree_test : public garment_hub_test {
protected:
    // Openers are kept outside the tree window, so they are dropped here; otherwise one test's
    // openers, with the locals they refer to, would reach the next test's tree.
    void TearDown() override {
        clear_tree_openers();
        garment_hub_test::TearDown();
    }
    // The callback reads `enabled` at each call, so a test may switch a menu item while the tree
    // is open. Deletion on close is turned off because the returned pointer owns the widget and
    // would otherwise delete it a second time.
    std::unique_ptr<tolid_report_kimbal> open_tree() {
        auto t = std::make_unique<tolid_report_kimbal>([this](const QString& item) { return enabled.contains(item); });
        t->setAttribute(Qt::WA_DeleteOnClose, false);
        t->show();
        return t;
    }
    // Opens every ancestor first, since an item inside a collapsed folder has no visible rectangle
    // to click. The scroll comes before the rectangle is read because that is in viewport
    // coordinates. A missing node ends only this helper, not the calling test.
    static void click(tolid_report_kimbal& t, const QString& text) {
        QTreeWidgetItem* n = t.node(text);
        ASSERT_NE(n, nullptr) << text.toStdString();
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        t.TreeView1->scrollToItem(n);
        QTest::mouseClick(t.TreeView1->viewport(), Qt::LeftButton, {}, t.TreeView1->visualItemRect(n).center());
    }
    QStringList enabled;
};

TEST_F(report_tree_test, the_tree_holds_the_table_in_order_under_two_collapsed_folders) {
    auto t = open_tree();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("برنامه ريزي و كنترل توليد"));
    ASSERT_EQ(t->TreeView1->topLevelItemCount(), 2);
    QStringList texts;
    // The iterator goes depth first, each folder before its children, so the table has to list its
    // nodes in that same order.
    for (QTreeWidgetItemIterator it(t->TreeView1); *it; ++it) {
        texts << (*it)->text(0);
        EXPECT_FALSE((*it)->isExpanded());
    }
    QStringList table;
    for (const tree_node& n : tree_nodes())
        table << n.text;
    EXPECT_EQ(texts, table);
    EXPECT_EQ(texts.size(), 34);
    EXPECT_EQ(t->node(QStringLiteral("گزارش واحد دوخت"))->parent()->text(0), QStringLiteral("واحد دوخت"));
}

TEST_F(report_tree_test, every_landed_window_opens_from_its_leaf_once_and_the_others_say_they_are_not_ready) {
    enabled = {QStringLiteral("menu_tolid_setup")};
    auto t = open_tree();
    int landed = 0;
    for (const tree_node& n : tree_nodes()) {
        // Folders have no form to open, and the skipped leaf depends on a menu item that is off
        // here.
        if (n.form.isEmpty() || n.form == QStringLiteral("tolid_cloth_unfinal"))
            continue;
        shown.clear();
        click(*t, n.text);
        if (!startup::is_registered(n.form)) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + not_available_notice.trimmed()}) << n.form.toStdString();
            EXPECT_FALSE(t->available(n.text));
            continue;
        }
        ++landed;
        EXPECT_TRUE(shown.isEmpty()) << n.form.toStdString() << shown.join(u'\n').toStdString();
        // The second click must find the window already loaded and not make another copy.
        click(*t, n.text);
        EXPECT_EQ(copies(n.form), 1) << n.form.toStdString();
    }
    // Design, cutting, sewing, accessories, outside piecework, deductions and additions, the five
    // finishing stages, repair, the settings, the cutting, sewing, repair and five finishing
    // units' reports and the five results.
    EXPECT_EQ(landed, 26);
    // "تنظيمات" opens the garment settings, not the production settings.
    EXPECT_EQ(copies(QStringLiteral("tolid_setup")), 0);
}

TEST_F(report_tree_test, a_leaf_is_marked_with_its_folder_and_a_folder_click_changes_nothing) {
    auto t = open_tree();
    click(*t, QStringLiteral("واحد دوخت"));
    EXPECT_FALSE(t->node(QStringLiteral("واحد دوخت"))->font(0).bold());
    click(*t, QStringLiteral("گزارش واحد دوخت"));
    QTreeWidgetItem* leaf = t->node(QStringLiteral("گزارش واحد دوخت"));
    EXPECT_TRUE(leaf->font(0).bold());
    EXPECT_TRUE(leaf->parent()->font(0).bold());
    EXPECT_EQ(leaf->parent()->foreground(0).color(), QColor(Qt::blue));
    EXPECT_FALSE(t->node(QStringLiteral("گزارشات"))->font(0).bold());
}

TEST_F(report_tree_test, the_gated_leaves_open_nothing_silently_while_their_menu_items_are_off) {
    startup::register_form(QStringLiteral("tolid_cloth_unfinal"), startup::form_kind::child, [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("tolid_cloth_unfinal"));
        return w;
    });
    auto t = open_tree();
    for (const char* leaf : {"غير قطعي نمودن", "تنظيمات"}) {
        click(*t, QString::fromUtf8(leaf));
        // The leaf is marked even though its click opened nothing.
        EXPECT_TRUE(t->node(QString::fromUtf8(leaf))->font(0).bold());
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(copies(QStringLiteral("tolid_cloth_unfinal")) + copies(QStringLiteral("tolid_cloth_setup")), 0);
    enabled = {QStringLiteral("menu_tolid_unfinal")};
    click(*t, QStringLiteral("غير قطعي نمودن"));
    EXPECT_EQ(copies(QStringLiteral("tolid_cloth_unfinal")), 1);
}

TEST_F(report_tree_test, a_report_hangs_its_opener_on_a_leaf_or_adds_its_own_under_a_folder) {
    int opened = 0, added = 0;
    // Without a folder the text must name a leaf of the table; with one, a new leaf is added
    // there. Both calls come before the tree is built.
    hang_on_tree(QStringLiteral("گزارش واحد دوخت"), [&] { ++opened; });
    hang_on_tree(QStringLiteral("گزارش جديد"), [&] { ++added; }, QStringLiteral("واحد برش"));
    auto t = open_tree();
    EXPECT_TRUE(t->available(QStringLiteral("گزارش واحد دوخت")));
    QTreeWidgetItem* extra = t->node(QStringLiteral("گزارش جديد"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->parent()->text(0), QStringLiteral("واحد برش"));
    click(*t, QStringLiteral("گزارش واحد دوخت"));
    click(*t, QStringLiteral("گزارش جديد"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(report_tree_test, esc_closes_the_tree_and_the_next_opening_is_unmarked) {
    startup::show_form(tree_form);
    auto* t = startup::loaded_form_as<tolid_report_kimbal>(tree_form);
    ASSERT_NE(t, nullptr);
    click(*t, QStringLiteral("اطلاعات واحد ملزومات"));
    t->activateWindow();
    t->TreeView1->setFocus();
    QTest::keyClick(t->TreeView1, Qt::Key_Escape);
    // Lets events queued by the key press run before the registry is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(startup::loaded_form(tree_form), nullptr);
    startup::show_form(tree_form);
    // Fetched again, because the earlier pointer belonged to the window that was closed.
    t = startup::loaded_form_as<tolid_report_kimbal>(tree_form);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->node(QStringLiteral("اطلاعات واحد ملزومات"))->font(0).bold());
}

}  // namespace
