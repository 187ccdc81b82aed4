#pragma once

#include "main_window/lookup_lists.h"
#include "platform/ui/grid/item_grid.h"
#include "production/window_fixture.h"
#include "platform/ui/data_combo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Typing and choosing as the user does, for the window tests.
namespace test_typing {

// Each character to the widget with the focus (or `fallback`), as the
// keyboard sends it.
inline void type(QWidget* fallback, const QString& text) {
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
        const int key = ch.isDigit() && ch.unicode() < 128 ? Qt::Key_0 + (ch.unicode() - u'0')
                        : ch.unicode() < 128 && ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - u'A')
                                                              : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// Into a grid cell: the cell chosen, then the keys; a cell of the new-row
// line adds a row.
inline void type_into(ui::item_grid* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
    type(grid, text);
    grid->finish_editing();
}

// The entry of a drop-down whose shown text is `shown`, chosen from its list.
inline void choose(ui::data_combo* box, const QString& shown) {
    box->refill();
    for (int r = 0; r < box->row_count(); ++r)
        if (box->cell(r, box->modelColumn()) == shown) {
            box->setCurrentIndex(r);
            box->activated(r);
            return;
        }
    ADD_FAILURE() << "no entry " << shown.toStdString();
}

}  // namespace test_typing

// The line-sheet windows' tests: the production window fixture with the
// main window's cached lists (partners, parts) declared.
class sheet_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        schema::catalogue c;
        main_window::declare_main_window_tables(c);
        schema::ensure_schema(conn(), c);
    }
    template <class W>
    std::unique_ptr<W> open_window() {
        return shown(std::make_unique<W>(&conn(), prompts()));
    }

    test_support::recorded_prompts& said = *this;
};
