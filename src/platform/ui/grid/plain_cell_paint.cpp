// Cheap painting of a grid's common cells, their texts laid out once.
#include "platform/ui/grid/plain_cell_paint.h"

#include "platform/text/figure_text.h"
#include "platform/ui/fusion_frames.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>
#include <cstring>

namespace ui {

namespace {

// The styles whose item view cell is the common one drawn below; a style
// sheet's or another proxy's draws in its own way and keeps the whole cell.
// The program's own Fusion draws its cells as Fusion does.
bool plain_style(const QStyle& style) {
    const char* name = drawing_style(style).metaObject()->className();
    return std::strcmp(name, "QFusionStyle") == 0 || std::strcmp(name, "QWindowsStyle") == 0;
}

// A text the style would lay out on one line: no breaks of any kind.
bool one_line(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c.unicode() == 0x85)
            return false;
    return true;
}

bool plain_cell(const QStyleOptionViewItem& o) {
    constexpr QStyleOptionViewItem::ViewItemFeatures allowed =
        QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator |
        QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText;
    return o.widget && (o.features & QStyleOptionViewItem::HasDisplay) && !(o.features & ~allowed) &&
           !(o.state & (QStyle::State_Editing | QStyle::State_HasFocus)) && o.showDecorationSelected &&
           o.decorationPosition == QStyleOptionViewItem::Left && one_line(o.text);
}

// The plain styles' item view cell without its text draws only its
// background (the selection's colour or the model's brush), its check box
// and its focus frame: a cell with none of them paints nothing, and the
// style's clipping and measuring for it can be left out.
bool bare_cell_is_blank(const QStyleOptionViewItem& o) {
    return !(o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
           !(o.features & QStyleOptionViewItem::HasCheckIndicator) && o.backgroundBrush.style() == Qt::NoBrush;
}

}  // namespace

// The cache starts afresh past this many texts: a few screens of cells.
constexpr qsizetype most_texts = 4096;
// About the cells of a grid's first screen.
constexpr qsizetype first_page_texts = 256;

plain_cell_texts::plain_cell_texts() = default;
plain_cell_texts::~plain_cell_texts() = default;

size_t qHash(const plain_cell_texts::key& k, size_t seed) {
    return qHashMulti(seed, k.text, k.font, k.direction, k.alignment, k.wraps, k.width);
}

const QTextLayout* plain_cell_texts::line(const QStyleOptionViewItem& option, int width) {
    const bool wraps = option.features & QStyleOptionViewItem::WrapText;
    key k{option.text, option.font, int(option.direction), int(option.displayAlignment), wraps, width};
    if (const auto found = lines_.constFind(k); found != lines_.cend())
        return found->get();
    if (lines_.size() >= most_texts)
        lines_.clear();
    // Room for a first screen of cells at once: the texts of a page come
    // together, and the table grown by doubling would be rebuilt some
    // seven times before the first page is drawn.
    if (lines_.isEmpty())
        lines_.reserve(first_page_texts);

    QTextOption text_option;
    // A text that fits stays on one line whether the view wraps its texts or
    // not; one that does not is the style's.
    text_option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    // A figure is one left-to-right run in any cell: its minus and point
    // stay where a reader expects them. It keeps the cell's alignment.
    text_option.setTextDirection(figure_text::signed_figure(option.text) ? Qt::LeftToRight : option.direction);
    text_option.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    auto layout = std::make_shared<QTextLayout>(option.text, option.font);
    layout->setTextOption(text_option);
    // The glyphs shaped to measure the line are kept for drawing it: without
    // this the layout drops them at the end and shapes the text again to draw.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    const bool more = layout->createLine().isValid();
    layout->endLayout();
    // What must be elided is the style's.
    if (!line.isValid() || more || line.naturalTextWidth() > width)
        layout.reset();
    return lines_.insert(std::move(k), std::move(layout))->get();
}

bool paint_plain_cell(QPainter& painter, const QStyleOptionViewItem& option, plain_cell_texts& texts) {
    if (!plain_cell(option))
        return false;
    const QWidget* widget = option.widget;
    QStyle* style = widget->style();
    if (!plain_style(*style))
        return false;

    // The cell without its text: as the cell's rectangles do not depend on
    // the text's size in a view that shows its selection over the whole cell,
    // the text's place is the same as with the text.
    QStyleOptionViewItem bare = option;
    bare.text.clear();
    bare.features &= ~QStyleOptionViewItem::HasDisplay;
    // A blank cell is the cell without its text.
    if (option.text.isEmpty()) {
        if (!bare_cell_is_blank(bare))
            style->drawControl(QStyle::CE_ItemViewItem, &bare, &painter, widget);
        return true;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text_rect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &bare, widget).adjusted(margin, 0, -margin, 0);

    const QTextLayout* layout = texts.line(option, text_rect.width());
    // A line taller than its cell is the style's too.
    if (!layout || layout->lineAt(0).height() > text_rect.height())
        return false;

    if (!bare_cell_is_blank(bare))
        style->drawControl(QStyle::CE_ItemViewItem, &bare, &painter, widget);

    // The text as the style draws it: under the cell's clip, in the text or
    // the selection's colour of the cell's state, its line centred by the
    // cell's vertical alignment.
    painter.save();
    // The cell's rectangle within the clip there is (with none, the
    // rectangle alone), as the style's clip region, without making regions.
    painter.setClipRect(option.rect, Qt::IntersectClip);
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter.setPen(option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             layout->boundingRect().size().toSize(), text_rect);
    layout->draw(&painter, QPointF(text_rect.x(), placed.top()));
    painter.restore();
    return true;
}

}  // namespace ui
