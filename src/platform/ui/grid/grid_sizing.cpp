#include "platform/ui/grid/item_grid.h"

#include "platform/ui/grid/grid_sizes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace ui {

void place_under_column(const item_grid& grid, int column, QWidget* label, int gap) {
    if (column < 0 || column >= grid.columnCount() || grid.isColumnHidden(column)) {
        label->hide();
        return;
    }
    const QHeaderView* header = grid.horizontalHeader();
    const QPoint at =
        header->viewport()->mapTo(grid.parentWidget(), QPoint(header->sectionViewportPosition(column), 0));
    label->setGeometry(at.x(), grid.geometry().bottom() + gap, header->sectionSize(column) + 1, 20);
    label->show();
}

namespace {

// The least height for `rows` whole rows: the rows at the grid's row height
// (its zoom's), and what the grid takes around its viewport: the frame, the
// header band above it and the scroll bar across when the columns are wider
// than the viewport. Measured again, after the grid has laid itself out,
// whenever its size, font, style, header or row height changes; the least
// height falls as readily as it rises.
class row_room : public QObject {
public:
    row_room(item_grid& grid, int rows) : QObject(&grid), grid_(grid), rows_(rows) {
        grid.installEventFilter(this);
        connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, [this] { measure_later(); });
        connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { measure_later(); });
        connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { measure_later(); });
        measure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                // The grid places its header, viewport and scroll bars only
                // after this event: they are read once it has.
                measure_later();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void measure_later() {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            measure();
        });
    }
    void measure() {
        const QHeaderView* header = grid_.horizontalHeader();
        int above = header->isHidden() ? 0 : header->sizeHint().height();
        // The band the grid left above its viewport, once it has laid out: a
        // header taller than its hint shows whole too.
        above = std::max(above, grid_.viewport()->geometry().top() - grid_.contentsRect().top());
        const Qt::ScrollBarPolicy policy = grid_.horizontalScrollBarPolicy();
        const bool across = policy == Qt::ScrollBarAlwaysOn ||
                            (policy == Qt::ScrollBarAsNeeded && header->length() > grid_.viewport()->width());
        const int below = across ? grid_.horizontalScrollBar()->sizeHint().height() : 0;
        const int least =
            2 * grid_.frameWidth() + above + below + rows_ * grid_.verticalHeader()->defaultSectionSize();
        if (grid_.minimumHeight() != least)
            grid_.setMinimumHeight(least);
    }
    item_grid& grid_;
    int rows_;
    bool pending_ = false;
};

}  // namespace

void show_at_least_rows(item_grid& grid, int rows) { new row_room(grid, rows); }

namespace {

// Spreads the shown columns over the viewport on every resize of the grid.
class column_fitter : public QObject {
public:
    explicit column_fitter(item_grid& grid) : QObject(&grid), grid_(grid) { grid.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        const std::vector<grid_column>& columns = grid_.grid_columns();
        int designed = 0;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            if (!grid_.isColumnHidden(i))
                designed += twips_to_pixels(columns[i].width_twips);
        const int room = grid_.viewport()->width();
        if (designed <= 0 || room <= 0)
            return;
        const double share = std::min(1.0, static_cast<double>(room) / designed);
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            if (!grid_.isColumnHidden(i))
                grid_.setColumnWidth(i, std::max(static_cast<int>(twips_to_pixels(columns[i].width_twips) * share),
                                                 grid_.caption_width(i)));
    }
    item_grid& grid_;
};

}  // namespace

void fit_columns_to_width(item_grid& grid) {
    new column_fitter(grid);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace ui
