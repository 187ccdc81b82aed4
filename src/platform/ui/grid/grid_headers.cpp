// The grid's column and row headers, each caption measured once.
#include "platform/ui/grid/grid_headers.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// A header section's size from its contents depends on its text, the
// header's font and style and whether it shows a sort mark, and on nothing
// of the grid it stands in: each text is measured once for every grid of
// the program and not again each time Qt asks a header for its size (every
// grid made, every change of its rows or columns, every resize). Sections
// with a font, picture or size of their own are measured by Qt each time.
class measured_header : public QHeaderView {
public:
    explicit measured_header(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        // As the table view's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int section) const override {
        const QAbstractItemModel* m = model();
        if (!m || m->headerData(section, orientation(), Qt::DecorationRole).isValid() ||
            m->headerData(section, orientation(), Qt::SizeHintRole).isValid() ||
            m->headerData(section, orientation(), Qt::FontRole).isValid())
            return QHeaderView::sectionSizeFromContents(section);
        ensurePolished();
        struct measured {
            QFont font;
            const QStyle* style;
            QString style_name;
            bool sort_mark;
            QSize size;
        };
        static QHash<QString, std::vector<measured>> sizes;
        const QString text = m->headerData(section, orientation(), Qt::DisplayRole).toString();
        std::vector<measured>& of_text = sizes[text];
        const QStyle* s = style();
        const bool sort_mark = isSortIndicatorShown();
        for (const measured& known : of_text)
            if (known.style == s && known.sort_mark == sort_mark && known.font == font() && known.style_name == s->name())
                return known.size;
        const QSize size = QHeaderView::sectionSizeFromContents(section);
        of_text.push_back({font(), s, s->name(), sort_mark, size});
        return size;
    }
};

// The column captions, with a row of group captions above them when the
// grid has column groups: each group drawn as one header section across the
// shown columns that stand together in it, wherever the columns are moved,
// sized or scrolled to.
class grouped_header : public measured_header {
public:
    explicit grouped_header(QWidget* parent) : measured_header(Qt::Horizontal, parent) {
        // A width, an order or a hidden column changed moves the captions
        // of other columns' groups too.
        for (auto changed : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
            QObject::connect(this, changed, this, [this] {
                if (!captions_.empty())
                    viewport()->update();
            });
    }

    // The group of each column (-1: none), and the groups' captions.
    void set_groups(std::vector<int> group_of, QStringList captions) {
        group_of_ = std::move(group_of);
        captions_ = std::move(captions);
        updateGeometry();
        viewport()->update();
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        if (!captions_.empty())
            size.rheight() += band();
        return size;
    }

    // The runs of a group's shown columns that stand together, in viewport
    // coordinates of the band.
    std::vector<QRect> runs(int group) const {
        std::vector<QRect> found;
        int last_visual = -2;
        for (int v = 0; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (isSectionHidden(logical) || sectionSize(logical) == 0)
                continue;
            const int g = logical < static_cast<int>(group_of_.size()) ? group_of_[static_cast<std::size_t>(logical)] : -1;
            if (g != group) {
                last_visual = -2;
                continue;
            }
            const QRect r(sectionViewportPosition(logical), 0, sectionSize(logical), band());
            if (last_visual >= 0 && !found.empty())
                found.back() = found.back().united(r);
            else
                found.push_back(r);
            last_visual = v;
        }
        return found;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        QHeaderView::paintSection(painter, captions_.empty() ? rect : rect.adjusted(0, band(), 0, 0), logical);
    }

    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        if (captions_.empty())
            return;
        QPainter painter(viewport());
        for (int g = -1; g < static_cast<int>(captions_.size()); ++g)
            for (const QRect& r : runs(g)) {
                QStyleOptionHeader option;
                initStyleOption(&option);
                option.rect = r;
                option.text = g < 0 ? QString() : captions_[g];
                option.textAlignment = Qt::AlignCenter;
                option.position = QStyleOptionHeader::Middle;
                option.state |= QStyle::State_Raised;
                if (isEnabled())
                    option.state |= QStyle::State_Enabled;
                style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            }
    }

    // The group captions are no column's: a click on them neither selects
    // nor sizes one.
    void mousePressEvent(QMouseEvent* event) override {
        if (in_band(event))
            return event->accept();
        QHeaderView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (in_band(event))
            return event->accept();
        QHeaderView::mouseDoubleClickEvent(event);
    }

private:
    // The group row's height: that of the caption row under it.
    int band() const { return QHeaderView::sizeHint().height(); }
    bool in_band(const QMouseEvent* event) const {
        return !captions_.empty() && event->position().y() < band();
    }

    std::vector<int> group_of_;
    QStringList captions_;
};

// The row headers are record selectors, blank or "*", without icons or fonts
// of their own. Every data row's is blank and the new-row line's a "*", so
// the first and the last shown section tell the size of them all: Qt's own
// measure of up to two hundred sections, made again whenever the rows
// change, is spared.
class record_selector_header : public measured_header {
public:
    explicit record_selector_header(QWidget* parent) : measured_header(Qt::Vertical, parent) {}

    QSize sizeHint() const override {
        const int n = count();
        int first = 0;
        while (first < n && isSectionHidden(first))
            ++first;
        if (first == n)
            return {0, 0};
        int last = n - 1;
        while (isSectionHidden(last))
            --last;
        return sectionSizeFromContents(first).expandedTo(sectionSizeFromContents(last));
    }
};

}  // namespace

QHeaderView* grid_headers::column_header(QWidget* grid) { return new grouped_header(grid); }

QHeaderView* grid_headers::row_header(QWidget* grid) { return new record_selector_header(grid); }

void grid_headers::set_groups(QHeaderView& columns, std::vector<int> group_of, QStringList captions) {
    static_cast<grouped_header&>(columns).set_groups(std::move(group_of), std::move(captions));
}

std::vector<QRect> grid_headers::group_runs(const QHeaderView& columns, int group) {
    return static_cast<const grouped_header&>(columns).runs(group);
}

}  // namespace ui
