/*
 * Drives the modal recipient picker with real mouse and key events, against chart and member rows
 * that the fixture stores before each test. The fixture swaps the program's modal runner for its
 * own, so pick_recipients() runs the test's drive_ function on the open picker instead of waiting
 * for a person. drive_ checks the tree and the two grids, then ends the dialog with a button,
 * Escape or close(). What pick_recipients() returns is checked after that. A notice box takes the
 * same runner, which records its text in boxes_.
 */
#include "automation/referral/recipient_picker.h"
#include "automation/referral/referral_texts.h"
#include "platform/text/text_input.h"
#include "platform/ui/grid/item_grid.h"
#include "referral_fixture.h"
#include "startup/forms/dialogs.h"
#include "support/grid_typing.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace automation::referral;

// Searches all levels of the tree and gives the first exact match, or null when the text is
// absent. A user listed under two units would be found under one of them.
QTreeWidgetItem* node_of(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Fails the test on a null item, but the assertion leaves just this helper, so the calling test
// goes on.
void click_node(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // visualItemRect is in viewport coordinates, so an item scrolled out of view would get a click
    // outside the viewport.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Gives the direct children in tree order; grandchildren are left out.
QStringList children_of(QTreeWidgetItem* item) {
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

// Reads the first cell of each data row. value(0) gives an empty string for a row without cells,
// where an index would assert.
QStringList column_of(const ui::item_grid* grid) {
    QStringList out;
    for (const QStringList& r : grid->data_rows())
        out << r.value(0);
    return out;
}

class recipient_picker_test : public referral_db_test {
protected:
    void SetUp() override {
        referral_db_test::SetUp();
        register_referral_forms();
        // The folder belongs to the fixture object, so each test starts without grid layout files.
        startup::login_state_mut().layout_report_folder = layouts_.path();
        // The number is the row's place in the chart, and the rows are deliberately awkward:
        // "late" (4) comes before its parent "later" (5), and the parent of "orphan" has no row.
        chart(QStringLiteral("board"), QString(), 1);
        chart(QStringLiteral("finance"), QStringLiteral("board"), 2);
        chart(QStringLiteral("audit"), QStringLiteral("finance"), 3);
        chart(QStringLiteral("late"), QStringLiteral("later"), 4);  // its parent comes after it
        chart(QStringLiteral("later"), QStringLiteral("board"), 5);
        chart(QStringLiteral("orphan"), QStringLiteral("nowhere"), 6);
        chart(QStringLiteral("second top"), QString(), 7);
        member(QStringLiteral("sara"), QStringLiteral("audit"));
        member(QStringLiteral("amir"), QStringLiteral("audit"));
        // The trailing 1 disables the user, so "gone" must be missing wherever the members of
        // "audit" are listed.
        member(QStringLiteral("gone"), QStringLiteral("audit"), 1);
        member(QStringLiteral("fara"), QStringLiteral("finance"));
        member(QStringLiteral("nobody's"), QStringLiteral("later"), 1);
        // The old runner is kept for TearDown. The new one acts on the picker and on message
        // boxes, and returns at once for another widget.
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            if (auto* picker = dynamic_cast<dabir_auto_list_arja*>(w)) {
                picker->activateWindow();
                // Key and focus events need an active window. If activation fails, the assertion
                // leaves this lambda and drive_ is not run.
                ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
                if (drive_)
                    drive_(picker);
            } else if (auto* box = dynamic_cast<startup::msg_box*>(w)) {
                boxes_ << box->label->text();
            }
        });
    }
    void TearDown() override {
        // The installed lambda holds this fixture's address, so it must be replaced before the
        // fixture is destroyed.
        startup::set_modal_runner(old_runner_);
        referral_db_test::TearDown();
    }
    QTemporaryDir layouts_;
    startup::modal_runner old_runner_;
    // Called while pick_recipients() is still running, so a test may let it capture its own local
    // variables by reference.
    std::function<void(dabir_auto_list_arja*)> drive_;
    QStringList boxes_;  // the notice boxes shown, by their text
};

TEST_F(recipient_picker_test, the_chart_opens_expanded_with_late_and_orphan_rows_placed) {
    drive_ = [](dabir_auto_list_arja* p) {
        EXPECT_EQ(p->windowTitle(), picker_caption);
        QTreeWidget* tree = p->TreeView1;
        // "orphan" has chart place 6 and "second top" 7, yet "orphan" comes last: it goes to the
        // top level after the rows that could be placed normally.
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("board"));
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("second top"));
        EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("orphan"));  // once no parent came
        EXPECT_EQ(children_of(node_of(tree, QStringLiteral("board"))),
                  (QStringList{QStringLiteral("finance"), QStringLiteral("later")}));
        // "late" was read before "later" and still ends up below it, so a row whose parent is not
        // there yet has to wait.
        EXPECT_EQ(children_of(node_of(tree, QStringLiteral("later"))), QStringList{QStringLiteral("late")});
        EXPECT_TRUE(node_of(tree, QStringLiteral("finance"))->isExpanded());
        // An item below a collapsed parent has no valid rectangle, so this also shows that both
        // "board" and "finance" are open.
        EXPECT_TRUE(tree->isVisible() && tree->visualItemRect(node_of(tree, QStringLiteral("audit"))).isValid());
        EXPECT_EQ(tree->visualItemRect(node_of(tree, QStringLiteral("audit"))).height(), 25);
        // The tree's focus selects its first node.
        tree->setFocus();
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        QTest::mouseClick(p->Command2, Qt::LeftButton);
    };
    EXPECT_TRUE(pick_recipients().isEmpty());
    // Each grid has its own layout file.
    EXPECT_TRUE(QFileInfo::exists(layouts_.filePath(QStringLiteral("dabir_auto_list_arja.grd"))));
    // Checked after the picker has ended by Command2, so the layouts are written on cancel too.
    EXPECT_TRUE(QFileInfo::exists(layouts_.filePath(QStringLiteral("dabir_auto_list_arja1.grd"))));
}

TEST_F(recipient_picker_test, a_bottom_unit_clicked_twice_lists_its_active_users_once) {
    drive_ = [](dabir_auto_list_arja* p) {
        QTreeWidget* tree = p->TreeView1;
        QTreeWidgetItem* audit = node_of(tree, QStringLiteral("audit"));
        click_node(tree, audit);
        // The first click gives "audit" its children, so the second finds a unit with children and
        // must not add the names again.
        click_node(tree, audit);
        // Sorted by name, although "sara" was stored before "amir"; the disabled "gone" is left
        // out.
        EXPECT_EQ(children_of(audit), (QStringList{QStringLiteral("amir"), QStringLiteral("sara")}));
        EXPECT_TRUE(audit->font(0).bold());
        // A unit with children already: nothing happens.
        QTreeWidgetItem* finance = node_of(tree, QStringLiteral("finance"));
        click_node(tree, finance);
        // "fara" belongs to "finance" but is not listed, because "finance" already has the child
        // unit "audit".
        EXPECT_EQ(children_of(finance), QStringList{QStringLiteral("audit")});
        EXPECT_FALSE(finance->font(0).bold());
        // A unit whose users are all disabled lists no one.
        QTreeWidgetItem* late = node_of(tree, QStringLiteral("late"));
        click_node(tree, late);
        EXPECT_EQ(late->childCount(), 0);
        // Bold marks a unit whose click was handled, even when it brought no names.
        EXPECT_TRUE(late->font(0).bold());
        // The tree only shows.
        EXPECT_EQ(p->SSDBGrid1->data_row_count(), 0);
        EXPECT_EQ(p->SSDBGrid2->data_row_count(), 0);
        // Escape ends the picker as a cancel does, hence the empty result below.
        QTest::keyClick(p, Qt::Key_Escape);
    };
    EXPECT_TRUE(pick_recipients().isEmpty());
}

TEST_F(recipient_picker_test, leaving_the_unit_grid_fills_the_recipients_once_each) {
    drive_ = [](dabir_auto_list_arja* p) {
        // Without units of B's own, the units are list 27 (none here) and
        // every active member is eligible.
        EXPECT_EQ(p->eligible_entries(), (QStringList{QStringLiteral("amir"), QStringLiteral("fara"), QStringLiteral("sara")}));
        // This name is typed so that the fill can be seen to replace the list: "fara" is not in
        // "audit" and must be gone afterwards.
        test_support::type_cell(p->SSDBGrid2, 0, 0, QStringLiteral("fara"));
        EXPECT_EQ(column_of(p->SSDBGrid2), QStringList{QStringLiteral("fara")});
        // Both rows name the same unit once trimmed, so its two active members must appear once
        // and not twice.
        p->SSDBGrid1->set_rows({{QStringLiteral("audit")}, {QStringLiteral(" audit")}});
        // The unit grid needs the focus first, or the click on the other grid would not count as
        // leaving it.
        p->SSDBGrid1->setFocus();
        QTest::mouseClick(p->SSDBGrid2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(column_of(p->SSDBGrid2), (QStringList{QStringLiteral("amir"), QStringLiteral("sara")}));
        QTest::mouseClick(p->Command1, Qt::LeftButton);
    };
    EXPECT_EQ(pick_recipients(), (QStringList{QStringLiteral("amir"), QStringLiteral("sara")}));
}

TEST_F(recipient_picker_test, a_typed_unit_must_be_one_of_the_users_units) {
    unit_of(QStringLiteral("B"), QStringLiteral("audit"));
    unit_of(QStringLiteral("B"), QStringLiteral("finance"));
    QStringList notices;
    drive_ = [&](dabir_auto_list_arja* p) {
        // B now has units of its own, so these two replace list 27 as the choices.
        EXPECT_EQ(p->unit_entries(), (QStringList{QStringLiteral("audit"), QStringLiteral("finance")}));
        EXPECT_EQ(p->eligible_entries(), (QStringList{QStringLiteral("amir"), QStringLiteral("fara"), QStringLiteral("sara")}));
        // With a notice function set on the grid, the text arrives here and not in a message box.
        p->SSDBGrid1->set_notice([&](const QString& t) { notices << t; });
        // "board" is in the chart but is not one of B's units, so it must be refused.
        test_support::type_cell(p->SSDBGrid1, 0, 0, QStringLiteral("board"));
        // Lets pending events run, so a notice that is posted and not sent at once has arrived
        // before the check.
        QTest::qWait(20);
        EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
        EXPECT_EQ(p->SSDBGrid1->data_row_count(), 0);
        // The refused text stays in the cell's editor.
        auto* box = qobject_cast<QComboBox*>(p->SSDBGrid1->cell_editor());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), QStringLiteral("board"));
        // Leaves the refused edit, so the next typing starts from a clean cell.
        if (QWidget* editor = p->SSDBGrid1->cell_editor())
            QTest::keyClick(editor, Qt::Key_Escape);
        test_support::type_cell(p->SSDBGrid1, 0, 0, QStringLiteral("finance"));
        EXPECT_EQ(column_of(p->SSDBGrid1), QStringList{QStringLiteral("finance")});
        // The click takes the focus from the unit grid, which fills the recipients with the
        // members of "finance" before OK reads them.
        QTest::mouseClick(p->Command1, Qt::LeftButton);
    };
    EXPECT_EQ(pick_recipients(), QStringList{QStringLiteral("fara")});
}

// The notice box of a refused unit takes the focus while it is shown; that
// is no leaving of the grid: after it the picker is active again, its cell
// still edited on the refused text with the focus, and the next key is added.
TEST_F(recipient_picker_test, a_refused_unit_keeps_its_text_and_the_focus_after_the_notice_box) {
    unit_of(QStringLiteral("B"), QStringLiteral("audit"));
    drive_ = [&](dabir_auto_list_arja* p) {
        // No notice function is set here, so the refusal goes through a message box and the
        // fixture's runner.
        test_support::type_cell(p->SSDBGrid1, 0, 0, QStringLiteral("board"));
        QTest::qWait(20);
        EXPECT_EQ(boxes_, QStringList{text_input::invalid_entry_text});
        EXPECT_EQ(QApplication::activeWindow(), p);
        ASSERT_TRUE(p->SSDBGrid1->editing());
        auto* box = qobject_cast<QComboBox*>(p->SSDBGrid1->cell_editor());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), QStringLiteral("board"));
        QWidget* focus = QApplication::focusWidget();
        // An editable combo box usually hands its focus to the line edit inside it, so either
        // widget is accepted.
        EXPECT_TRUE(focus && (focus == box || box->isAncestorOf(focus)));
        EXPECT_EQ(p->SSDBGrid2->data_row_count(), 0);
        if (const QString out = qEnvironmentVariable("TOLID_TEST_OUTPUT"); !out.isEmpty())
            p->grab().save(out + QStringLiteral("/picker_refused_unit.png"));
        if (focus)
            QTest::keyClick(focus, Qt::Key_X);
        // "boardx" shows that the key went to the end of the text; had the text been selected, the
        // key would have replaced it.
        EXPECT_EQ(box->currentText(), QStringLiteral("boardx"));
        // The refused text is given up first, so that the cell is no longer being edited when
        // Command2 is clicked.
        test_support::abandon_refused(p->SSDBGrid1);
        QTest::mouseClick(p->Command2, Qt::LeftButton);
    };
    EXPECT_TRUE(pick_recipients().isEmpty());
}

TEST_F(recipient_picker_test, ok_hands_back_the_names_in_order_to_the_first_blank_and_cancel_nothing) {
    // Two digits with a leading zero make name order equal number order: "user02" sorts before
    // "user10", and "user59" is last.
    for (int i = 0; i < 60; ++i)
        member(QStringLiteral("user%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("many"));
    drive_ = [](dabir_auto_list_arja* p) {
        QTest::mouseClick(p->copyto, Qt::LeftButton);
        // 60 new users plus "amir", "fara" and "sara"; the two disabled users are not copied.
        EXPECT_EQ(p->SSDBGrid2->data_row_count(), 63);
        QTest::mouseClick(p->Command1, Qt::LeftButton);
    };
    const QStringList all = pick_recipients();
    ASSERT_EQ(all.size(), 63);  // no limit of 51
    EXPECT_EQ(all.first(), QStringLiteral("amir"));
    EXPECT_EQ(all.last(), QStringLiteral("user59"));

    drive_ = [](dabir_auto_list_arja* p) {
        // " amir " is trimmed, and the empty third row ends the list, so "fara" is not returned.
        p->SSDBGrid2->set_rows({{QStringLiteral("sara")}, {QStringLiteral(" amir ")}, {QString()}, {QStringLiteral("fara")}});
        QTest::mouseClick(p->Command1, Qt::LeftButton);
    };
    EXPECT_EQ(pick_recipients(), (QStringList{QStringLiteral("sara"), QStringLiteral("amir")}));

    drive_ = [](dabir_auto_list_arja* p) {
        // The grid holds a name, so an empty result shows that cancelling drops it.
        p->SSDBGrid2->set_rows({{QStringLiteral("sara")}});
        QTest::mouseClick(p->Command2, Qt::LeftButton);
    };
    EXPECT_TRUE(pick_recipients().isEmpty());
    drive_ = [](dabir_auto_list_arja* p) {
        p->SSDBGrid2->set_rows({{QStringLiteral("sara")}});
        p->close();
    };
    EXPECT_TRUE(pick_recipients().isEmpty());
}

}  // namespace
