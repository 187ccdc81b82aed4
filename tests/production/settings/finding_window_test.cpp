/*
 * Drives the account-finding window with focus, keys and clicks, and checks both what its grids
 * show and what reaches hasab_finding. SetUp stores three accounts; a test adds the findings it
 * needs, opens the window, edits cells through their drop-down editors and presses a tab's OK or
 * cancel button. Grid n works on purpose n + 6, so the first tab is purpose 6 and the last of the
 * seven is purpose 12. Prompts are recorded rather than shown, which lets a test compare the
 * notices afterwards.
 */
#include "production/production_fixture.h"
#include "support/main_area.h"

#include "main_window/lookup_lists.h"
#include "platform/text/text_input.h"
#include "platform/ui/cell_width.h"
#include "platform/ui/grid/item_grid.h"
#include "production/costing/setup_texts.h"
#include "production/settings/tolid_finding.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace production;

namespace {

class finding_window_test : public production_db_test, public test_support::recorded_prompts {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        // The account list is cached outside the window, so it is dropped before and after each
        // test; accounts left from one test's database could otherwise turn up in the next.
        main_window::forget_cached_lists();
        // Set before a window opens, since the OK buttons are disabled without this right and the
        // clicks in the tests would store nothing.
        startup::login_state_mut().right_tolid_updateable = true;
        // The trailing space is deliberate data: a loaded row shows the name with it, while a name
        // brought by a typed code comes without it.
        put_account(QStringLiteral("10/1"), QStringLiteral("اجاره "));
        put_account(QStringLiteral("10/2"), QStringLiteral("برق"));
        put_account(QStringLiteral("20/1"), QStringLiteral("آب"));
    }
    void TearDown() override {
        main_window::forget_cached_lists();
        production_db_test::TearDown();
    }
    // Level 4 is the default because the window's drop-downs are tested with accounts of that
    // level.
    void put_account(const QString& number, const QString& name, int level = 4) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, ?, ?, ?)"),
                    {company, number, name, level});
    }
    // The purpose goes into no_sanad; a test passes another company to check that foreign rows
    // stay out of the window.
    void put_finding(const QString& moein, int purpose, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                    {moein, purpose, in_company});
    }
    std::unique_ptr<tolid_finding> open() {
        auto w = std::make_unique<tolid_finding>(&conn(), prompts());
        w->show();
        w->activateWindow();
        // Focus and key events need an active window. EXPECT is used because ASSERT returns
        // without a value and cannot stand in a function that returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Opens the cell's drop-down editor.
    static QComboBox* edit(ui::item_grid* grid, int row, int column) {
        grid->setFocus();
        grid->setCurrentCell(row, column);
        const QModelIndex at = grid->model()->index(row, column);
        grid->edit(at);
        // While a cell is being edited, indexWidget gives its open editor. The result is null when
        // no editor opened or it is not a combo box, so callers check it before use.
        return qobject_cast<QComboBox*>(grid->indexWidget(at));
    }
    // Replaces the cell's text and leaves with Tab, which is what triggers the check of the entry.
    // A failed ASSERT in here ends this helper only, not the calling test.
    static void type_and_leave(ui::item_grid* grid, int row, int column, const QString& text) {
        QComboBox* box = edit(grid, row, column);
        ASSERT_NE(box, nullptr);
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(text);  // Persian text, which the test keyboard cannot type
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        // Lets events queued by leaving the cell run before the caller reads the grid.
        QApplication::processEvents();
    }
    // Reads the database and not the grid, so an edit that was not saved does not show up here.
    QStringList stored(int purpose) { return finding_accounts(conn(), company, purpose); }
};

TEST_F(finding_window_test, each_tab_shows_its_purposes_accounts_with_their_names) {
    // Stored as 10/2 before 10/1 to show that the grid orders by code and not by insertion.
    put_finding(QStringLiteral("10/2"), 7);
    put_finding(QStringLiteral("10/1"), 7);
    // No account 30/9 exists, so its row is still listed but with an empty name. Purpose 12 lands
    // on the last tab, index 6.
    put_finding(QStringLiteral("30/9"), 12);
    // Purpose 7 of another company: if the company were ignored, grid 1 would show a third row.
    put_finding(QStringLiteral("20/1"), 7, company + 1);
    auto w = open();
    ASSERT_EQ(w->SSTab1->count(), 7);
    EXPECT_EQ(w->SSTab1->tabText(6), QStringLiteral("جذب نشده"));
    EXPECT_EQ(w->grids[0]->data_row_count(), 0);
    EXPECT_EQ(w->grids[1]->data_rows(), (std::vector<QStringList>{{"10/1", "اجاره "}, {"10/2", "برق"}}));
    EXPECT_EQ(w->grids[6]->data_rows(), (std::vector<QStringList>{{"30/9", ""}}));
    EXPECT_EQ(w->grids[0]->objectName(), QStringLiteral("ssdbgrid1"));
    EXPECT_EQ(w->oks[6]->objectName(), QStringLiteral("ok7"));
}

TEST_F(finding_window_test, a_typed_code_brings_its_name_and_ok_stores_that_tab_only) {
    put_finding(QStringLiteral("10/2"), 6);
    auto w = open();
    ui::item_grid* g = w->grids[0];
    // Row 0 holds the stored 10/2, so row 1 is the blank row after it, and typing there adds a
    // row.
    type_and_leave(g, 1, 0, QStringLiteral("10/1"));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("اجاره"));
    type_and_leave(w->grids[2], 0, 0, QStringLiteral("20/1"));  // another tab's edit
    QTest::mouseClick(w->oks[0], Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{texts::finding_saved});
    // The new row was typed below 10/2 but reads back first, as the accounts come in code order.
    EXPECT_EQ(stored(6), (QStringList{"10/1", "10/2"}));
    // Grid 2 is purpose 8. Its edit is pending in the same window, yet the OK of the first tab
    // must leave it unsaved.
    EXPECT_TRUE(stored(8).isEmpty());
}

TEST_F(finding_window_test, an_unknown_code_clears_the_name_and_keeps_the_user_in_the_cell) {
    auto w = open();
    ui::item_grid* g = w->grids[0];
    // A valid code comes first so that the cell has a name, which the unknown code then has to
    // clear.
    type_and_leave(g, 0, 0, QStringLiteral("10/2"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("برق"));
    type_and_leave(g, 0, 0, QStringLiteral("99/9"));
    EXPECT_EQ(g->cell(0, 1), QString());
    EXPECT_TRUE(g->editing());
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 0);
    // With accounts in the list, an unknown code is refused silently; the notice is kept for an
    // empty list.
    EXPECT_TRUE(notices.isEmpty());
    // The refused cell is still in its editor, so Escape drops the entry before OK is clicked.
    QTest::keyClick(qobject_cast<QComboBox*>(g->indexWidget(g->model()->index(0, 0)))->lineEdit(), Qt::Key_Escape);
    QTest::mouseClick(w->oks[0], Qt::LeftButton);
    EXPECT_TRUE(stored(6).isEmpty());  // a row without a name is not stored
}

TEST_F(finding_window_test, a_typed_name_is_checked_and_choosing_from_the_list_fills_both_cells) {
    auto w = open();
    ui::item_grid* g = w->grids[1];
    // Leaving the name column accepts a known name but does not look up its code, so the row stays
    // half filled until an entry is chosen from the list.
    type_and_leave(g, 0, 1, QStringLiteral("آب"));
    EXPECT_EQ(g->cell(0, 0), QString());  // the code stays as it was
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("آب"));
    QComboBox* box = edit(g, 0, 0);
    ASSERT_NE(box, nullptr);
    // In code order the list is 10/1, 10/2, 20/1, so the prefix "10/" first matches at position 0.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("10/"));
    EXPECT_EQ(box->view()->currentIndex().row(), 0);  // positioned on the first match
    box->showPopup();
    // Emits the signal a user's pick would send. Position 1 is 10/2, and both cells are filled
    // before the editor is left.
    box->activated(1);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("10/2"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("برق"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    QTest::mouseClick(w->oks[1], Qt::LeftButton);
    EXPECT_EQ(stored(7), QStringList{"10/2"});
}

// The opened list of an account cell, by code and by name, shows each
// account's code and name whole, however narrow the cell, and the list is
// as wide as its columns.
TEST_F(finding_window_test, the_account_list_shows_codes_and_names_whole) {
    const QString long_name = QStringLiteral("هزينه هاي حمل و نقل مواد اوليه خريداري شده");
    put_account(QStringLiteral("30/12345"), long_name);
    auto w = open();
    ui::item_grid* g = w->grids[0];
    for (const int column : {0, 1}) {
        SCOPED_TRACE(column);
        // The cell is made far narrower than the texts, so the list's width has to come from its
        // contents.
        g->setColumnWidth(column, 40);
        QComboBox* box = edit(g, 0, column);
        ASSERT_NE(box, nullptr);
        box->showPopup();
        QApplication::processEvents();
        auto* list = qobject_cast<QTableView*>(box->view());
        ASSERT_NE(list, nullptr);
        int columns = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            // The header's own hint is the starting value, as a heading can be wider than all the
            // entries below it.
            int widest = list->horizontalHeader()->sectionSizeHint(c);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                widest = std::max(widest, ui::cell_width_for(*list, list->model()->index(r, c).data().toString()));
            EXPECT_GE(list->columnWidth(c), widest) << c;
            columns += list->columnWidth(c);
        }
        // With a viewport at least as wide as the columns together, nothing has to be scrolled
        // sideways.
        EXPECT_GE(list->viewport()->width(), columns);
        box->hidePopup();
        // Closes this editor so that the next pass opens a new one on the other column.
        QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

TEST_F(finding_window_test, rows_are_deleted_by_their_headers_and_the_save_replaces_the_purpose) {
    put_finding(QStringLiteral("10/1"), 9);
    put_finding(QStringLiteral("10/2"), 9);
    auto w = open();
    // Purpose 9 is on tab 3, which must be in front for the mouse click to reach its header.
    w->SSTab1->setCurrentIndex(3);
    ui::item_grid* g = w->grids[3];
    QHeaderView* header = g->verticalHeader();
    // Clicks the middle of the first row's header, which selects the whole row; Delete then
    // removes 10/1 and leaves 10/2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->sectionViewportPosition(0) + header->sectionSize(0) / 2));
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->data_rows(), (std::vector<QStringList>{{"10/2", "برق"}}));
    QTest::mouseClick(w->oks[3], Qt::LeftButton);
    EXPECT_EQ(stored(9), QStringList{"10/2"});
}

TEST_F(finding_window_test, an_empty_account_list_refuses_a_typed_code_with_the_notice) {
    // Done before the window opens, so that the drop-down has no accounts to offer. That case
    // gives the notice, unlike an unknown code in a filled list.
    conn().exec(QStringLiteral("DELETE FROM hasab_hasab"));
    auto w = open();
    type_and_leave(w->grids[0], 0, 0, QStringLiteral("1"));
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
}

// The account's notice runs its own event loop: the window closed and
// destroyed while it is up takes its drop-down with it, and nothing of the
// drop-down runs after (the sanitized run reads freed memory otherwise); a
// window closed with the refused code still in its cell goes without the
// notice.
TEST_F(finding_window_test, a_window_closed_over_its_account_notice_is_never_touched_after) {
    conn().exec(QStringLiteral("DELETE FROM hasab_hasab"));
    for (const bool during_notice : {true, false}) {
        SCOPED_TRACE(during_notice ? "destroyed while the notice is up" : "closed with the refused code in its cell");
        QStringList seen;
        // Declared before the notice callback, which captures it by reference and destroys the
        // window from inside the window's own call.
        std::unique_ptr<tolid_finding> w;
        browse::prompts p = prompts();
        p.notice = [&](const QString& t) {
            seen << t;
            w.reset();
        };
        w = std::make_unique<tolid_finding>(&conn(), p);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QComboBox* box = edit(w->grids[0], 0, 0);
        ASSERT_NE(box, nullptr);
        box->lineEdit()->insert(QStringLiteral("1"));
        if (during_notice) {
            QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
            // Gives deferred events time to run; work still pending for the destroyed drop-down
            // would surface here.
            QTest::qWait(20);
            EXPECT_EQ(seen, QStringList{text_input::invalid_entry_text});
            EXPECT_EQ(w, nullptr);
        } else {
            w->close();
            QTest::qWait(20);
            EXPECT_TRUE(seen.isEmpty());
            w.reset();
        }
    }
}

TEST_F(finding_window_test, without_the_update_right_no_tab_is_stored_until_it_is_granted) {
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    for (QPushButton* ok : w->oks)
        EXPECT_FALSE(ok->isEnabled());
    startup::login_state_mut().right_tolid_updateable = true;
    // The right changes while the window is open, and the buttons are checked once the window has
    // been activated again.
    test_support::activate_again(w.get());
    for (QPushButton* ok : w->oks)
        EXPECT_TRUE(ok->isEnabled());
}

TEST_F(finding_window_test, cancel_closes_without_storing) {
    put_finding(QStringLiteral("10/1"), 6);
    auto w = open();
    // Empties the grid without OK, so the stored 10/1 would be lost if cancel saved anything.
    w->grids[0]->clear_rows();
    QTest::mouseClick(w->cancels[0], Qt::LeftButton);
    EXPECT_EQ(stored(6), QStringList{"10/1"});
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
