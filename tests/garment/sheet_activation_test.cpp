// The garment sheet windows as a user opens them, from the garment tree
// inside the main window: what each does when it becomes the active window
// (the rights, the totals under their list columns, the page of the sheet
// on screen).
#include "garment/hub_fixture.h"

#include "garment/cutting/cutting_sheet.h"
#include "garment/cutting/tolid_cloth_boresh.h"
#include "garment/routing/tolid_cloth_dokht_riz.h"
#include "garment/sheet/sheet_page.h"
#include "garment/sheet/sheet_window.h"
#include "garment/stage/stage_tables.h"
#include "garment/tree/report_tree.h"
#include "platform/imaging/image_tools.h"
#include "platform/imaging/image_view.h"
#include "support/fake_scanner.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace garment;

namespace {

// The tests get their windows through open_from_tree, so each window sits in a frame of the main
// window's area and goes through a real activation. The expect helpers measure positions on
// screen, so they need the window shown and its pending events processed.
class sheet_activation_test : public garment_hub_test {
protected:
    void TearDown() override {
        // to_show() is shared by the whole program and outlives a test. A sheet number left in it,
        // such as the 5 of the picture test, could decide which sheet a later test opens on.
        startup::to_show() = {};
        garment_hub_test::TearDown();
    }
    // The tree opened from its menu item, then the sheet window's leaf
    // clicked: the window opens inside the main window.
    sheet_window* open_from_tree(const QString& form) {
        startup::show_form(tree_form);
        auto* tree = startup::loaded_form_as<tolid_report_kimbal>(tree_form);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and nullptr returned. Callers have to check the result before they use it.
        EXPECT_NE(tree, nullptr);
        if (!tree)
            return nullptr;
        QString text;
        // The tree is searched by the text it shows, so the form name is first turned into the
        // text of its node. If two nodes had the same form, the last would win.
        for (const tree_node& n : tree_nodes())
            if (n.form == form)
                text = n.text;
        QTreeWidgetItem* leaf = tree->node(text);
        EXPECT_NE(leaf, nullptr) << form.toStdString();
        if (!leaf)
            return nullptr;
        // An item under a collapsed parent has no rectangle to click, so all its parents are
        // opened, and the leaf is then scrolled into view.
        for (QTreeWidgetItem* p = leaf->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->TreeView1->scrollToItem(leaf);
        // The click goes to the viewport, since that is the widget of an item view that receives
        // the mouse, and visualItemRect gives its rectangle in viewport coordinates.
        QTest::mouseClick(tree->TreeView1->viewport(), Qt::LeftButton, {}, tree->TreeView1->visualItemRect(leaf).center());
        QApplication::processEvents();
        auto* w = startup::loaded_form_as<sheet_window>(form);
        EXPECT_NE(w, nullptr) << form.toStdString();
        EXPECT_NE(test_support::main_area::frame_of(w), nullptr) << form.toStdString();
        // Loaded is not enough: the window's frame must also be the active one, as the tests are
        // about what happens on activation.
        EXPECT_EQ(area->activeSubWindow(), test_support::main_area::frame_of(w)) << form.toStdString();
        return w;
    }
    // Where a label kept under a grid's column stands: its left at the
    // column's left, just below the grid.
    static void expect_under(const ui::item_grid& grid, int column, const QLabel* label, const std::string& what) {
        ASSERT_NE(label, nullptr) << what;
        const QHeaderView* header = grid.horizontalHeader();
        // The section's position is relative to the header's viewport, while label->x() is
        // relative to the label's parent. Mapping to the grid's parent makes them comparable,
        // which holds only for a label that shares its parent with the grid.
        const QPoint at =
            header->viewport()->mapTo(grid.parentWidget(), QPoint(header->sectionViewportPosition(column), 0));
        EXPECT_TRUE(label->isVisible()) << what;
        EXPECT_EQ(label->x(), at.x()) << what;
        // bottom() is the last row of pixels inside the grid, so a label that starts on the very
        // next row passes.
        EXPECT_GT(label->y(), grid.geometry().bottom()) << what;
        // The label is one pixel wider than its column, so neighbours share a border: over a
        // column 80 wide it takes 81 pixels, and the label of the next column starts on the last
        // of them.
        EXPECT_EQ(label->width(), header->sectionSize(column) + 1) << what;
    }
    static void expect_totals_under_columns(sheet_window& w, const std::string& when) {
        const std::string name = w.objectName().toStdString();
        // The labels belong to the list page and count as visible only while that page is shown,
        // so the caller has to switch to it first.
        ASSERT_EQ(w.SSTab1->currentIndex(), int(sheet_window::list_page)) << name;
        const QStringList& names = w.kind().sum_labels;
        // With no names the loop below would check nothing and still pass.
        ASSERT_FALSE(names.isEmpty()) << name;
        // The labels go by the columns as seen from left to right, and logicalIndex turns that
        // place into the column's own number. If column 2 were moved to the front, the first label
        // would be expected under column 2.
        for (int i = 0; i < names.size(); ++i)
            expect_under(*w.SSDBGrid1, w.SSDBGrid1->horizontalHeader()->logicalIndex(i),
                         w.findChild<QLabel*>(names[i]), name + " " + names[i].toStdString() + " " + when);
    }
    // Four forms are named here and the rest come from stages(), so a stage added to that table is
    // covered by the tests that loop over this list.
    static std::vector<QString> sheet_forms() {
        std::vector<QString> forms{QStringLiteral("tolid_cloth_boresh"), QStringLiteral("tolid_cloth_dokht"),
                                   QStringLiteral("tolid_cloth_tamir"), QStringLiteral("tolid_cloth_dokht_riz")};
        for (const stage& st : stages())
            forms.push_back(st.form);
        return forms;
    }
    // The sheets get the numbers 1 to n, which the tests rely on when they step to a sheet with
    // the first, next and last buttons.
    void put_cutting_sheets(int n) {
        for (int i = 1; i <= n; ++i)
            write_cutting_sheet(conn(), sheet(), i, company);
    }
    qint64 count(const QString& sql) { return conn().scalar(sql).toLongLong(); }
};

TEST_F(sheet_activation_test, the_picture_tab_shows_the_page_of_the_sheet_on_screen_and_stores_only_a_page_brought_in) {
    put_cutting_sheets(7);
    const QByteArray page5 = imaging::page_bytes(test_support::filled_image(40, 30, qRgb(200, 0, 0)));
    ASSERT_TRUE(store_sheet_page(conn(), cutting_kind(), 5, page5, company).stored);
    const QString pages = QStringLiteral("SELECT count(*) FROM pictures");
    // Counted apart from the total: a total of 1 together with 0 here shows that the single page
    // did not move to sheet 7.
    const QString page_of_7 = QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 42 AND sanad = 7");

    // Set before the window is opened, which is why it comes up on sheet 5 and not on another of
    // the seven.
    startup::to_show().boresh_to_show = 5;
    sheet_window* w = open_from_tree(QStringLiteral("tolid_cloth_boresh"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mserial->text(), QStringLiteral("5"));
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    EXPECT_TRUE(w->picture_tab->ImgEdit1->has_image());

    // Sheet 7, without a page: the tab shows nothing, and storing with
    // nothing chosen stores nothing.
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->m_last->click();
    ASSERT_EQ(w->mserial->text(), QStringLiteral("7"));
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    EXPECT_FALSE(w->picture_tab->ImgEdit1->has_image());
    w->picture_tab->picture_save->click();
    EXPECT_EQ(count(pages), 1);
    EXPECT_EQ(count(page_of_7), 0);
    // Compared byte by byte, so a save that wrote the page of sheet 5 again in another form would
    // be noticed too.
    EXPECT_EQ(read_sheet_page(conn(), cutting_kind(), 5, company), page5);

    // A page scanned for sheet 5 and not stored is dropped when sheet 7 is
    // shown: it never goes under sheet 7.
    w->picture_tab->services.scan_source = [] { return std::make_unique<test_support::fake_scanner>(true); };
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    // From sheet 1, four steps forward lead to sheet 5.
    w->m_first->click();
    w->m_next->click();
    w->m_next->click();
    w->m_next->click();
    w->m_next->click();
    ASSERT_EQ(w->mserial->text(), QStringLiteral("5"));
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    w->picture_tab->mscanner->click();
    // Proves that the scan arrived, otherwise the check that it is gone after the move to sheet 7
    // would mean nothing.
    EXPECT_TRUE(w->picture_tab->holds_new_page());
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->m_last->click();
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    EXPECT_FALSE(w->picture_tab->ImgEdit1->has_image());
    EXPECT_FALSE(w->picture_tab->holds_new_page());
    // The empty view alone could hide a page still held in memory, so a save is tried as well and
    // must leave both counts as they were.
    w->picture_tab->picture_save->click();
    EXPECT_EQ(count(pages), 1);
    EXPECT_EQ(count(page_of_7), 0);

    // Switched away and back on the picture tab of sheet 7: still nothing.
    main->switch_away_and_back(w);
    EXPECT_FALSE(w->picture_tab->ImgEdit1->has_image());
    // The scanned page was dropped without a yes or no question to the user.
    EXPECT_TRUE(shown.filter(QStringLiteral("msg_yesno")).isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(sheet_activation_test, the_list_totals_stand_under_their_columns_after_opening_and_after_a_switch) {
    for (const QString& form : sheet_forms()) {
        sheet_window* w = open_from_tree(form);
        ASSERT_NE(w, nullptr) << form.toStdString();
        // The list is calculated before its page is shown, so that the labels are measured with
        // the totals filled in.
        w->m_calc->click();
        w->SSTab1->setCurrentIndex(sheet_window::list_page);
        QApplication::processEvents();
        expect_totals_under_columns(*w, "after opening");
        // Moved away; the activation puts them back.
        for (const QString& name : w->kind().sum_labels)
            w->findChild<QLabel*>(name)->move(0, 0);
        // The labels were pushed into the corner just before, so they can pass only if the
        // activation itself places them again.
        main->switch_away_and_back(w);
        expect_totals_under_columns(*w, "after a switch");
        for (const QString& name : w->kind().sum_labels)
            w->findChild<QLabel*>(name)->move(0, 0);
        // A second way to become active: the main window comes back to the front, without a change
        // between the windows inside it. The labels are displaced again first, so the earlier
        // repair does not count.
        main->main_window_back_in_front();
        expect_totals_under_columns(*w, "with the main window back in front");
        // Unloaded before the next round, so that one sheet window at a time is open in the area.
        startup::unload_form(w);
        QApplication::processEvents();
    }
}

TEST_F(sheet_activation_test, the_routing_windows_two_line_totals_stand_apart_under_their_columns) {
    // The cast gives nullptr both when the window did not open and when it is of another class, so
    // the one ASSERT below covers both.
    auto* w = dynamic_cast<tolid_cloth_dokht_riz*>(open_from_tree(QStringLiteral("tolid_cloth_dokht_riz")));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    // These two totals stand under the grid of the sheet page, not under the list, so they are
    // checked one by one and not through sum_labels.
    expect_under(*w->SSDBGrid2, routing_cells::line2, w->sum_khat, "sum_khat");
    expect_under(*w->SSDBGrid2, routing_cells::second, w->sum_time, "sum_time");
    // Side by side: at most the one border they share.
    EXPECT_LE(w->sum_khat->geometry().intersected(w->sum_time->geometry()).width(), 1);
    w->sum_khat->move(0, 0);
    w->sum_time->move(0, 0);
    main->switch_away_and_back(w);
    expect_under(*w->SSDBGrid2, routing_cells::line2, w->sum_khat, "sum_khat after a switch");
    expect_under(*w->SSDBGrid2, routing_cells::second, w->sum_time, "sum_time after a switch");
}

TEST_F(sheet_activation_test, without_the_update_right_every_sheet_window_from_the_tree_keeps_new_save_cancel_delete_off) {
    // With sheets stored, a delete button that is off in the cutting window cannot be explained by
    // there being nothing to delete.
    put_cutting_sheets(2);
    // The right is taken away before a window is opened, so the check after opening covers the
    // first activation too.
    startup::login_state_mut().right_tolid_updateable = false;
    for (const QString& form : sheet_forms()) {
        sheet_window* w = open_from_tree(form);
        ASSERT_NE(w, nullptr) << form.toStdString();
        // Used after the opening and after both kinds of activation. `when` goes into the message,
        // so that a failure tells which of the three it was.
        const auto expect_off = [&](const char* when) {
            for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete})
                EXPECT_FALSE(b->isEnabled()) << form.toStdString() << " " << b->objectName().toStdString() << " " << when;
            // The save button of the picture tab falls under the same right, though it is not in
            // the sheet's row of buttons.
            EXPECT_FALSE(w->picture_tab->picture_save->isEnabled()) << form.toStdString() << " " << when;
        };
        expect_off("after opening");
        // Something turned them on meanwhile: the next activation turns them off.
        for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete, w->picture_tab->picture_save})
            b->setEnabled(true);
        main->switch_away_and_back(w);
        expect_off("after a switch");
        for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete, w->picture_tab->picture_save})
            b->setEnabled(true);
        // The buttons were switched on again just before, because the previous check left them off
        // and this one would otherwise pass even if nothing happened.
        main->main_window_back_in_front();
        expect_off("with the main window back in front");
        startup::unload_form(w);
        QApplication::processEvents();
    }
}

}  // namespace
