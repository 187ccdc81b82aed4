#pragma once

#include "production_fixture.h"

#include "main_window/lookup_lists.h"
#include "platform/ui/grid/item_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A production window in a widget test: shown and active, its questions
// answered by the recorded prompts, the user holding the production rights.
class production_window_test : public production_db_test, public test_support::recorded_prompts {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        main_window::forget_cached_lists();
        auto& s = startup::login_state_mut();
        s.right_tolid_updateable = true;
        s.right_tolid_control_red = true;
        s.right_tolid_control_green = true;
    }
    template <class W>
    static std::unique_ptr<W> shown(std::unique_ptr<W> w) {
        w->QWidget::show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Types a cell as the user does: F2 opens the editor (a line box, or the
    // line box of a drop-down cell), the text, then the key that leaves the cell.
    static void type_cell(ui::item_grid* grid, int row, int column, const QString& text, Qt::Key leave = Qt::Key_Tab) {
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
    // A click on a row's record selector.
    static void click_row_header(ui::item_grid* grid, int row) {
        QHeaderView* h = grid->verticalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2));
    }
};
