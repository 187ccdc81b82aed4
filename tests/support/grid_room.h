#pragma once

// What a user sees of a window's grid at the window's size: the whole rows
// and whole columns on screen (the grid's own frame, its panels, the child
// window and the main window's area all cut it), and the controls that are
// cut off or lie over the grid.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace test_support {

// `w`'s rectangle in `top`'s terms, cut by every widget between them.
inline QRect shown_rect(const QWidget* w, const QWidget* top) {
    QRect shown(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        if (p == top)
            break;
    }
    return shown;
}

// The rows of the grid shown whole, from the top of its viewport.
inline int whole_rows_shown(const QTableView& grid, const QWidget* top) {
    const QRect room = shown_rect(grid.viewport(), top);
    const int origin = grid.viewport()->mapTo(top, QPoint(0, 0)).y();
    int whole = 0;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        if (grid.isRowHidden(r))
            continue;
        const int y = origin + grid.rowViewportPosition(r);
        if (y >= room.top() && y + grid.rowHeight(r) - 1 <= room.bottom())
            ++whole;
    }
    return whole;
}

// Whether the column stands whole in the grid's viewport as it opened.
inline bool column_shown(const QTableView& grid, int column, const QWidget* top) {
    if (column < 0 || grid.isColumnHidden(column))
        return false;
    const QRect room = shown_rect(grid.viewport(), top);
    const int origin = grid.viewport()->mapTo(top, QPoint(0, 0)).x();
    const int x = origin + grid.columnViewportPosition(column);
    return x >= room.left() && x + grid.columnWidth(column) - 1 <= room.right();
}

// The shown controls of `form` (labels, buttons, boxes, tab bars) squeezed
// away, cut off by a panel or the window, or lying over one of `grids`: their names (or
// texts), with what is wrong.
inline QStringList cut_or_over(const QWidget* form, const std::vector<const QWidget*>& grids, const QWidget* top) {
    QStringList wrong;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                             qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                             qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
        if (!control || !w->isVisibleTo(top))
            continue;
        bool inside_grid = false;
        for (const QWidget* g : grids)
            inside_grid = inside_grid || g->isAncestorOf(w);
        // A grid's own editors and a combo box's or spin box's parts are the
        // grid's or the box's business.
        if (inside_grid || qobject_cast<const QComboBox*>(w->parentWidget()) ||
            qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                                       (qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                                                       : QString())
                                 : w->objectName();
        const QRect whole(w->mapTo(top, QPoint(0, 0)), w->size());
        if (w->width() <= 0 || w->height() <= 0)
            wrong << name + QStringLiteral(" squeezed away");
        else if (shown_rect(w, top) != whole)
            wrong << name + QStringLiteral(" cut");
        for (const QWidget* g : grids)
            if (QRect(g->mapTo(top, QPoint(0, 0)), g->size()).intersects(whole))
                wrong << name + QStringLiteral(" over ") + g->objectName();
    }
    return wrong;
}

}  // namespace test_support
