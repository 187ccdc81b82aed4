#pragma once

#include <QApplication>

#include "platform/db/column_fit.h"
#include "platform/ui/grid/item_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace test_support {

// Types `text` key by key into `box`, each character a key press and release
// carrying it, Persian letters included (QTest's own key clicks carry Latin
// keys only): what an inline completer would do on each key happens here.
inline void type_keys(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Types a cell key by key: F2 opens the editor, its text is emptied, the
// keys of `text`, then the key that leaves the cell. False when no editor
// opened.
inline bool type_cell_keys(ui::item_grid* grid, int row, int column, const QString& text,
                                 Qt::Key leave = Qt::Key_Tab) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = grid->cell_editor();
    if (!editor)
        return false;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    if (!line)
        return false;
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    type_keys(line, text);
    QTest::keyClick(line, leave);
    return true;
}

// One row of a table of typed cells: `text` typed key by key into the cell
// of `field` in `row`, and what the cell of `result_field` then shows.
struct typed_cell {
    int row;
    const char* field;
    const char* text;
    const char* result_field;
    const char* result;
};

// Types the cases in their order, each checked before the next; a failing
// case names its field and text.
inline void type_cases(ui::item_grid* grid, std::initializer_list<typed_cell> cases) {
    auto column = [grid](const char* field) { return grid->column_of(QString::fromLatin1(field)); };
    for (const typed_cell& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        ASSERT_TRUE(type_cell_keys(grid, c.row, column(c.field), QString::fromLatin1(c.text)));
        EXPECT_EQ(grid->cell(c.row, column(c.result_field)), QString::fromLatin1(c.result));
    }
}

// Types a cell as the user does: F2 opens the editor (a line box, or the
// line box of a drop-down cell), the text, then the key that leaves the cell.
inline void type_cell(ui::item_grid* grid, int row, int column, const QString& text, Qt::Key leave = Qt::Key_Tab) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = grid->cell_editor();
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->clear();
    // QTest types Latin keys only; Persian text arrives as the editor's text.
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(line, text);
    else
        line->setText(text);
    QTest::keyClick(line, leave);
}

// The user gives up a refused text: the refusal left the cell's editor open
// on what was typed, Escape closes it and the cell keeps its own text.
inline void abandon_refused(ui::item_grid* grid) {
    ASSERT_TRUE(grid->editing());
    QTest::keyClick(grid->cell_editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->editing());
}

// A figure cell at its column's limit: `longer` is refused with the notice
// of a value too large for its column and leaves the cell as it was, then
// `largest` is taken without a notice, whole. `notices` are the window's.
inline void expect_only_largest_taken(ui::item_grid* grid, int row, int column, const QString& largest,
                                      const QString& longer, QStringList& notices) {
    const QString before = grid->cell(row, column);
    notices.clear();
    type_cell(grid, row, column, longer);
    QTest::qWait(50);
    ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused: " << longer.toStdString();
    EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
    abandon_refused(grid);
    EXPECT_EQ(grid->cell(row, column), before) << "nothing cut into the cell";
    notices.clear();
    type_cell(grid, row, column, largest);
    QTest::qWait(50);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(grid->cell(row, column), largest);
}

// A click on a row's record selector.
inline void click_row_header(ui::item_grid* grid, int row) {
    QHeaderView* h = grid->verticalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2));
}

// The user picks the row showing `text` from a drop-down's list: opened
// (which reads it again) and closed, then the row chosen.
inline void pick(ui::data_combo* box, const QString& text) {
    box->showPopup();
    box->hidePopup();
    // The offscreen platform hands the activation to a popup and never back
    // (a window system keeps it with the box's window): the box's window
    // takes it back now, not in whatever loop runs next.
    QApplication::processEvents();
    if (QWidget* w = box->window(); w && w != QApplication::activeWindow()) {
        w->activateWindow();
        QApplication::processEvents();
    }
    for (int r = 0; r < box->row_count(); ++r)
        if (box->cell(r, box->modelColumn()) == text) {
            box->setCurrentIndex(r);
            box->activated(r);
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString() << " in " << box->objectName().toStdString();
}

}  // namespace test_support
