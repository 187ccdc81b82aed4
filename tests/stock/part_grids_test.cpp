/*
 * Types into the part editor's grids, clicks its buttons and switches its window, then reads the
 * outcome from the widgets, the database and the layout files. The fixture seeds two parts, two
 * stores and two entries of list 69, and points the layout folder at a temporary directory before
 * a form is opened. The form takes the code of the part to show from shared startup state, so that
 * is set before each construction. Notices, questions and errors collect in the recorded prompts,
 * and a test empties the notices itself before it expects a fresh one.
 */
#include "stock_fixture.h"
#include "support/grid_typing.h"
#include "support/recorded_prompts.h"

#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "stock/stock_part.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace stock;
using test_support::type_cell;

namespace {

// The part editor's three side grids typed into as a user does, saved and
// read back; its rights; its grids' layout files.
class stock_part_grids_test : public stock_db_test, public test_support::recorded_prompts {
protected:
    void SetUp() override {
        stock_db_test::SetUp();
        // googletest builds a new fixture for each test, so the folder starts empty and no column
        // width saved by one test reaches the next.
        startup::login_state_mut().layout_report_folder = layouts.path();
        put_part(QStringLiteral("A"), QStringLiteral("a"));
        put_part(QStringLiteral("S"), QStringLiteral("screw"));
        for (const auto& [serial, name] : {std::pair{"1", "main"}, std::pair{"2", "side"}})
            conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES (?, ?, ?)"),
                        {QString::fromLatin1(serial), QString::fromLatin1(name), company});
        // Numbers the entries from 1 in loop order: colour gets 1 and size gets 2.
        int radif = 1;
        for (const char* kind : {"colour", "size"})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, radif, explain, number, company) VALUES (69, ?, ?, '', ?)"),
                        {QString::number(radif++), QString::fromLatin1(kind), company});
    }
    // The part code has to be in to_show before the form exists. The wait matters because Qt gives
    // a widget keyboard focus only while its window is active, and the tests move focus between
    // cells.
    std::unique_ptr<stock_part> open_shown() {
        startup::to_show().part_to_show = QStringLiteral("A");
        auto f = std::make_unique<stock_part>(&conn(), prompts());
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Keeps the event loop running for 30 ms, so work queued by a refused cell is done before the
    // checks look at it.
    static void settle() { QTest::qWait(30); }
    QTemporaryDir layouts;
};

TEST_F(stock_part_grids_test, a_place_a_similar_part_and_an_indicator_are_typed_saved_and_shown_again) {
    auto f = open_shown();
    // An unknown store is refused: the notice, the cell stays empty, no place.
    type_cell(f->SSDBGrid1, 0, 0, QStringLiteral("nowhere"));
    settle();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(f->SSDBGrid1->cell(0, 0), QString());
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 0);
    // A refused cell may still have its editor open; Escape drops it so that the next type_cell
    // starts from a closed cell.
    if (QWidget* e = f->SSDBGrid1->cell_editor())
        QTest::keyClick(e, Qt::Key_Escape);
    // The store typed by its name goes in with its code; Enter moves on as Tab.
    type_cell(f->SSDBGrid1, 0, 0, QStringLiteral("side"), Qt::Key_Return);
    EXPECT_EQ(f->SSDBGrid1->currentColumn(), 1);
    type_cell(f->SSDBGrid1, 0, 2, QStringLiteral("R1"));
    EXPECT_EQ(f->SSDBGrid1->cell(0, f->SSDBGrid1->column_of(QStringLiteral("stock_code"))), QStringLiteral("2"));
    // A refused store on a row with a store keeps the row's store and code.
    notices.clear();
    type_cell(f->SSDBGrid1, 0, 0, QStringLiteral("gone"));
    settle();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(f->SSDBGrid1->cell(0, 0), QStringLiteral("side"));
    if (QWidget* e = f->SSDBGrid1->cell_editor())
        QTest::keyClick(e, Qt::Key_Escape);

    // The similar part named exactly is stored with its code; an unknown one refused.
    notices.clear();
    // Column 1 of this grid holds the name and column 0 the code. Only "a" and "screw" are seeded,
    // so "bolt" matches no part, while "screw" below fills column 0 with "S".
    type_cell(f->SSDBGrid2, 0, 1, QStringLiteral("bolt"));
    settle();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    if (QWidget* e = f->SSDBGrid2->cell_editor())
        QTest::keyClick(e, Qt::Key_Escape);
    type_cell(f->SSDBGrid2, 0, 1, QStringLiteral("screw"));
    EXPECT_EQ(f->SSDBGrid2->cell(0, 0), QStringLiteral("S"));

    // The indicator is chosen from list 69 in the cell's drop-down.
    f->SSDBGrid_shakhes->setFocus();
    f->SSDBGrid_shakhes->setCurrentCell(0, 0);
    QTest::keyClick(f->SSDBGrid_shakhes, Qt::Key_F2);
    // The cast gives null when no editor is open or it is of another type, so the pointer is
    // asserted before use.
    auto* list = dynamic_cast<ui::data_combo*>(f->SSDBGrid_shakhes->cell_editor());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Looks the row up by its text, so the choice does not depend on the order in which the list
    // is filled.
    list->setCurrentIndex(list->row_of(QStringLiteral("size")));
    QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    type_cell(f->SSDBGrid_shakhes, 0, 1, QStringLiteral("XL"));
    EXPECT_EQ(f->SSDBGrid_shakhes->cell(0, 0), QStringLiteral("size"));

    f->m_update->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("|")).toStdString();
    // The place is stored with the store's code 2, not the typed name "side".
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT stock FROM stock_part_place WHERE part = 'A'")).toString().trimmed(),
              QStringLiteral("2"));

    // The first form is destroyed before the second opens, so what the second shows was read back
    // rather than left over in a widget.
    f.reset();
    auto again = open_shown();
    ASSERT_EQ(again->SSDBGrid1->data_row_count(), 1);
    // Only the first three columns are compared; stock_code lies beyond them.
    EXPECT_EQ(again->SSDBGrid1->data_rows()[0].mid(0, 3), (QStringList{QStringLiteral("side"), {}, QStringLiteral("R1")}));
    EXPECT_EQ(again->SSDBGrid2->data_rows(), (std::vector<QStringList>{{QStringLiteral("S"), QStringLiteral("screw")}}));
    EXPECT_EQ(again->SSDBGrid_shakhes->data_rows(),
              (std::vector<QStringList>{{QStringLiteral("size"), QStringLiteral("XL")}}));
    // A row deleted by its record selector and Delete goes without a question.
    again->SSDBGrid2->setFocus();
    test_support::click_row_header(again->SSDBGrid2, 0);
    QTest::keyClick(again->SSDBGrid2, Qt::Key_Delete);
    EXPECT_EQ(again->SSDBGrid2->data_row_count(), 0);
    EXPECT_TRUE(questions.isEmpty());
}

// The rights are withdrawn before the form is built. The buttons are then checked after
// activation, after a move to the previous record and after leaving the window and coming back,
// since each of these could switch them on again.
TEST_F(stock_part_grids_test, without_the_rights_new_save_and_delete_stay_off_across_child_window_switches) {
    startup::login_state_mut().right_stock_updateable = false;
    startup::login_state_mut().right_stock_deleteable = false;
    QMdiArea area;
    area.resize(1200, 900);
    startup::to_show().part_to_show = QStringLiteral("A");
    // The area takes the form over through its sub-window and deletes it, so no owner is kept
    // here.
    auto* form = new stock_part(&conn(), prompts());
    QMdiSubWindow* mine = area.addSubWindow(form);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The previous button must stay enabled, which tells withheld rights apart from a form that is
    // disabled as a whole.
    auto withheld = [&] {
        for (QPushButton* off : {form->m_append, form->m_update, form->m_delete})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        EXPECT_TRUE(form->m_pre->isEnabled());
    };
    area.setActiveSubWindow(mine);
    QApplication::processEvents();
    withheld();
    form->m_pre->click();
    withheld();
    area.setActiveSubWindow(other);
    QApplication::processEvents();
    area.setActiveSubWindow(mine);
    QApplication::processEvents();
    withheld();
}

TEST_F(stock_part_grids_test, a_saved_grid_layout_is_used_at_the_next_opening_and_a_cleared_one_gives_the_design) {
    // The first grid's file has the plain form name, the second's a 1 after it.
    const QString places = QDir(layouts.path()).filePath(QStringLiteral("stock_part.grd"));
    const QString similar = QDir(layouts.path()).filePath(QStringLiteral("stock_part1.grd"));
    auto f = open_shown();
    // The first opening writes the design layouts.
    EXPECT_TRUE(QFile::exists(places));
    EXPECT_TRUE(QFile::exists(similar));
    // Read while only the design layout exists, so it serves as the baseline for both later
    // openings.
    const int designed = f->SSDBGrid1->columnWidth(2);
    f->SSDBGrid1->setColumnWidth(2, designed + 77);
    f->SSDBGrid2->setColumnHidden(0, true);
    // Asserted, because reopening would prove nothing about stored layouts if the file had not
    // been written.
    ASSERT_TRUE(f->SSDBGrid1->save_layout(ui::grid_layout_path(f->objectName(), 1)));
    ASSERT_TRUE(f->SSDBGrid2->save_layout(ui::grid_layout_path(f->objectName(), 2)));
    f.reset();

    f = open_shown();
    EXPECT_EQ(f->SSDBGrid1->columnWidth(2), designed + 77);
    EXPECT_TRUE(f->SSDBGrid2->isColumnHidden(0));
    f.reset();

    // Removed while no form is open. The next opening finds no file for the first grid, falls back
    // to the designed width and writes the file anew.
    ASSERT_TRUE(QFile::remove(places));
    f = open_shown();
    EXPECT_EQ(f->SSDBGrid1->columnWidth(2), designed);
    EXPECT_TRUE(QFile::exists(places));
}

}  // namespace
