#include "platform/ui/grid/item_grid.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

void item_grid::set_ticks(int column, const std::vector<bool>& ticked) {
    if (column < 0 || column >= model_->columns())
        return;
    const int rows = std::min(model_->data_rows(), static_cast<int>(ticked.size()));
    if (rows == 0)
        return;
    {
        // A handle tells the views of each role it takes; the column is
        // told of once instead.
        const QSignalBlocker quiet(model_);
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* cell = model_->item(row, column);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable);
            cell->setCheckState(ticked[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The view rows of the cells set: all of them but for a filter's hidden
    // ones, which the views do not show.
    int first = -1;
    int last = -1;
    for (int row = 0; row < rows; ++row)
        if (const int v = model_->view_row(row); v >= 0) {
            if (first < 0)
                first = v;
            last = v;
        }
    if (first >= 0)
        Q_EMIT model_->dataChanged(model_->index(first, column), model_->index(last, column));
}

QRect item_grid::view_button_rect(const QModelIndex& index) const {
    const grid_column* c = column_def(index.column());
    if (!c || c->button == cell_button::none || !index.isValid())
        return {};
    const int row = model_->data_row(index.row());
    if (row < 0 || row >= data_row_count())
        return {};
    const QRect cell = visualRect(index);
    if (c->button == cell_button::whole)
        return cell.adjusted(1, 1, -1, -1);
    const int side = std::min(cell.height(), cell.width());
    // At the end of the text: on the left of a right-to-left cell.
    return layoutDirection() == Qt::RightToLeft ? QRect(cell.left(), cell.top(), side, cell.height())
                                                : QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

QRect item_grid::button_rect(int row, int column) const { return view_button_rect(view_index(row, column)); }

void item_grid::press_button(const QModelIndex& index) {
    if (!button_click_ || !isEnabled())
        return;
    button_click_(model_->data_row(index.row()), index.column());
}

void item_grid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && view_button_rect(at).contains(event->position().toPoint())) {
        // The button's cell becomes current; the click does not edit it.
        if (editing())
            finish_editing();
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        pressed_button_ = at;
        viewport()->update(visualRect(at));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void item_grid::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_button_.isValid()) {
        const QModelIndex pressed = pressed_button_;
        pressed_button_ = QPersistentModelIndex();
        viewport()->update(visualRect(pressed));
        event->accept();
        if (event->button() == Qt::LeftButton && view_button_rect(pressed).contains(event->position().toPoint()))
            press_button(pressed);
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

}  // namespace ui
