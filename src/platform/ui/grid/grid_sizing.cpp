// The grid's geometry: column widths, groups, room for rows, labels under columns.
#include "platform/ui/grid/grid_sizing.h"

#include "platform/ui/grid/grid_headers.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace ui {

grid_sizing::grid_sizing(QTableView& view, const column_list& columns) : view_(view), columns_(columns) {
    view.setHorizontalHeader(grid_headers::column_header(&view));
    view.setVerticalHeader(grid_headers::row_header(&view));
}

void grid_sizing::size_columns() {
    for (int i = 0; i < columns_.count(); ++i) {
        const grid_column& c = columns_.columns[static_cast<std::size_t>(i)];
        view_.setColumnWidth(i, std::max(twips_to_pixels(c.width_twips), caption_width(i)));
        view_.setColumnHidden(i, c.hidden);
    }
}

int grid_sizing::caption_width(const QTableView& view, int column) {
    const QAbstractItemModel* m = view.model();
    if (!m || column < 0 || column >= m->columnCount() ||
        m->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty())
        return 0;
    return view.horizontalHeader()->sectionSizeHint(column);
}

void grid_sizing::set_column_groups(const std::vector<column_group>& groups) {
    std::vector<int> group_of(columns_.columns.size(), -1);
    QStringList captions;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        captions << groups[g].caption;
        for (const QString& field : groups[g].fields)
            if (const int c = columns_.of(field); c >= 0)
                group_of[static_cast<std::size_t>(c)] = static_cast<int>(g);
    }
    grid_headers::set_groups(*view_.horizontalHeader(), std::move(group_of), captions);
}

QRect grid_sizing::group_rect(int group) const {
    QRect span;
    for (const QRect& r : grid_headers::group_runs(*view_.horizontalHeader(), group))
        span = span.united(r);
    return span;
}

void grid_sizing::place_under_column(const QTableView& grid, int column, QWidget* label, int gap) {
    if (column < 0 || column >= grid.model()->columnCount() || grid.isColumnHidden(column)) {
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
    row_room(QTableView& grid, int rows) : QObject(&grid), grid_(grid), rows_(rows) {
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
    QTableView& grid_;
    int rows_;
    bool pending_ = false;
};

}  // namespace

void grid_sizing::keep_room_for_rows(QTableView& view, int rows) { new row_room(view, rows); }

namespace {

// Spreads the shown columns over the viewport on every resize of the grid.
class column_fitter : public QObject {
public:
    column_fitter(QTableView& grid, const std::vector<grid_column>& columns)
        : QObject(&grid), grid_(grid), columns_(columns) {
        grid.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        const std::vector<grid_column>& columns = columns_;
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
                                                 grid_sizing::caption_width(grid_, i)));
    }
    QTableView& grid_;
    const std::vector<grid_column>& columns_;
};

}  // namespace

void grid_sizing::fit_to_width(QTableView& grid, const std::vector<grid_column>& columns) {
    new column_fitter(grid, columns);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace ui
