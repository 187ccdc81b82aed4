// The grid's drop-down and button cells: the editor a cell is typed in, the buttons pressed in it.
#pragma once

#include "platform/ui/grid/grid_columns.h"
#include "platform/ui/grid/plain_cell_paint.h"

#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QTableView;

namespace ui {

class background_fill;
class cell_editing;
class grid_model;

// The cell editor: a line box with the column's length and key mask, or the
// column's drop-down; the grid's Enter rule applied before the box or the
// view sees the key; the grid's checks (cell_editing) before a text goes
// into the cell. A button cell shows its button over the cell, a "..." cell
// its text beside the small button; a click on it, Space on a button
// column's cell or F4 on a "..." cell tells the button hook.
class grid_delegate : public QStyledItemDelegate {
public:
    grid_delegate(QTableView& view, const grid_model& model, const column_list& columns, cell_editing& editing,
                  const background_fill& fill);

    // The grid is going: an editor's focus given up from now on takes nothing.
    void grid_gone() { grid_gone_ = true; }

    void set_button_click(std::function<void(int row, int column)> told) { button_click_ = std::move(told); }
    // Where a view cell's button stands in the viewport; empty when it has none.
    QRect button_rect(const QModelIndex& index) const;
    // The mouse went down on the button of `at` (the grid made it current).
    void hold_button(const QModelIndex& at);
    // The mouse came up: true when a button was held down, pressed if the
    // mouse is still over it.
    bool release_button(const QMouseEvent& event);
    // A key on a cell not being edited: true when it was the button's (the
    // button pressed) or a character a button column ignores.
    bool button_key(const QKeyEvent& event, const QModelIndex& current);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void press_button(const QModelIndex& index);

    QTableView& view_;
    const grid_model& model_;
    const column_list& columns_;
    cell_editing& editing_;
    const background_fill& fill_;
    bool grid_gone_ = false;
    std::function<void(int, int)> button_click_;
    QPersistentModelIndex pressed_;  // the cell whose button the mouse went down on
    mutable plain_cell_texts texts_;
};

}  // namespace ui
