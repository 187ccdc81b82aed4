#include "platform/ui/fusion_frames.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace ui {

namespace {

// The edges' reach from each side: Fusion's lines and corners lie within it,
// and what lies between is the same in every row (and column).
constexpr int edge = 8;

// A painter that puts one pixel of the drawing on one pixel of its device,
// blending as drawn.
bool one_for_one(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    return device && device->devicePixelRatio() == 1.0 && painter->transform().type() <= QTransform::TxTranslate &&
           painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Where position `at` of a side of `whole` pixels takes its pixel in the
// small drawing of `small` pixels, whose edges reach `reach` pixels in.
int taken_from(int at, int whole, int small, int reach) {
    if (small == whole || at < reach)
        return at;
    return at >= whole - reach ? at - (whole - small) : reach;
}

// The part [x0, x1) × [y0, y1) of the drawing at full size, made from the
// small one: each row its edges and its middle pixel repeated, and a row
// the same as the one before copied whole.
QImage grown(const QImage& small, QSize whole, int reach, int x0, int x1, int y0, int y1) {
    QImage part(x1 - x0, y1 - y0, QImage::Format_ARGB32_Premultiplied);
    const int w = x1 - x0;
    int made_from = -1;
    for (int y = y0; y < y1; ++y) {
        auto* to = reinterpret_cast<QRgb*>(part.scanLine(y - y0));
        const int from_row = taken_from(y, whole.height(), small.height(), reach);
        if (from_row == made_from) {
            std::copy_n(reinterpret_cast<const QRgb*>(part.constScanLine(y - y0 - 1)), w, to);
            continue;
        }
        made_from = from_row;
        const auto* from = reinterpret_cast<const QRgb*>(small.constScanLine(from_row));
        for (int x = x0; x < x1;) {
            const int at = taken_from(x, whole.width(), small.width(), reach);
            if (at == reach && small.width() < whole.width()) {
                // The middle: one pixel as far as the right edge.
                const int end = std::min(x1, whole.width() - reach);
                std::fill(to + (x - x0), to + (end - x0), from[at]);
                x = end;
            } else {
                to[x - x0] = from[at];
                ++x;
            }
        }
    }
    return part;
}

// `picture` at `at`, a band of rows at a time: the painter blends a picture
// of a hundred rows or more in the thread pool too, which for a frame's
// edge costs more than the blend.
void draw_in_bands(QPainter* painter, QPoint at, const QImage& picture) {
    constexpr int band = 64;
    for (int y = 0; y < picture.height(); y += band)
        painter->drawImage(at + QPoint(0, y), picture, QRect(0, y, picture.width(), std::min(band, picture.height() - y)));
}

// `draw` (the style's drawing into a rectangle) at `rect`, drawn small and
// grown along the sides asked for, its edges reaching `reach` pixels in.
template <class Draw>
void draw_grown(QPainter* painter, const QRect& rect, bool across, bool down, Draw draw, int reach = edge) {
    const int w = rect.width(), h = rect.height();
    const int sw = across ? std::min(w, 2 * reach + 1) : w;
    const int sh = down ? std::min(h, 2 * reach + 1) : h;
    if ((sw == w && sh == h) || !one_for_one(painter))
        return draw(painter, rect);
    QImage small(sw, sh, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        draw(&p, QRect(0, 0, sw, sh));
    }
    const QSize whole(w, h);
    const int e = reach;
    const QRgb middle = small.pixel(std::min(e, sw - 1), std::min(e, sh - 1));
    if (sw < w && sh < h && qAlpha(middle) == 255) {
        // An opaque middle is a fill; only the edges are pictures.
        painter->fillRect(rect.adjusted(e, e, -e, -e), QColor::fromRgb(middle));
        draw_in_bands(painter, rect.topLeft(), grown(small, whole, e, 0, w, 0, e));
        draw_in_bands(painter, rect.topLeft() + QPoint(0, h - e), grown(small, whole, e, 0, w, h - e, h));
        draw_in_bands(painter, rect.topLeft() + QPoint(0, e), grown(small, whole, e, 0, e, e, h - e));
        draw_in_bands(painter, rect.topLeft() + QPoint(w - e, e), grown(small, whole, e, w - e, w, e, h - e));
        return;
    }
    draw_in_bands(painter, rect.topLeft(), grown(small, whole, e, 0, w, 0, h));
}

// `option`, of type `Plain` at least, moved to `rect` and handed to `draw`:
// copied as the fuller `Fuller` where it is one, so that nothing it tells
// the style is lost.
template <class Fuller, class Plain, class Draw>
void draw_moved(const QStyleOption& option, const QRect& rect, Draw draw) {
    if (const auto* fuller = qstyleoption_cast<const Fuller*>(&option)) {
        Fuller moved = *fuller;
        moved.rect = rect;
        return draw(&moved);
    }
    Plain moved = static_cast<const Plain&>(option);
    moved.rect = rect;
    draw(&moved);
}

}  // namespace

fusion_frames::fusion_frames(QStyle* fusion) : QProxyStyle(fusion) {}

void fusion_frames::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_FrameTabWidget && option && painter) {
        draw_grown(painter, option->rect, true, true, [&](QPainter* p, const QRect& r) {
            draw_moved<QStyleOptionTabWidgetFrame, QStyleOption>(
                *option, r, [&](const QStyleOption* moved) { QProxyStyle::drawPrimitive(element, moved, p, widget); });
        });
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void fusion_frames::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element == CE_HeaderSection && header && painter && header->orientation == Qt::Horizontal) {
        // A caption's shading runs top to bottom: only its width grows.
        draw_grown(painter, option->rect, true, false, [&](QPainter* p, const QRect& r) {
            draw_moved<QStyleOptionHeaderV2, QStyleOptionHeader>(
                *option, r, [&](const QStyleOption* moved) { QProxyStyle::drawControl(element, moved, p, widget); });
        });
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void fusion_frames::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar && painter && one_for_one(painter) && draw_scroll_bar(*bar, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool fusion_frames::draw_scroll_bar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
    const bool across = bar.orientation == Qt::Horizontal;
    const auto length = [across](const QRect& r) { return across ? r.width() : r.height(); };
    // The arrows stand in the edges; past them the groove runs the same.
    const int thick = across ? bar.rect.height() : bar.rect.width();
    const int reach = thick + edge;
    // The style places a bar's parts from its own corner, where a scroll bar
    // paints itself.
    if (bar.rect.topLeft() != QPoint(0, 0) || length(bar.rect) <= 2 * reach + 1)
        return false;
    const SubControls parts = bar.subControls;
    QStyleOptionSlider groove = bar;
    groove.subControls = parts & SC_ScrollBarGroove;
    QStyleOptionSlider rest = bar;
    rest.subControls = parts & ~SubControls(SC_ScrollBarGroove | SC_ScrollBarSlider);

    // The handle is drawn on a short bar whose handle fills its groove, as
    // long as the edges of the handle, with the pixels its outline puts
    // round it, then grown to the length of the real one.
    constexpr int spill = 2;
    const QRect handle = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
    const QRect track = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarGroove, widget);
    const bool grow_handle = (parts & SC_ScrollBarSlider) && length(handle) > 2 * edge + 1 - 2 * spill;
    QStyleOptionSlider short_bar = bar;
    QRect short_handle;
    if (grow_handle) {
        const int short_length = length(bar.rect) - length(track) + 2 * edge + 1 - 2 * spill;
        short_bar.rect = across ? QRect(0, 0, short_length, bar.rect.height()) : QRect(0, 0, bar.rect.width(), short_length);
        short_bar.subControls = SC_ScrollBarSlider;
        short_bar.minimum = short_bar.maximum = 0;
        short_bar.sliderPosition = short_bar.sliderValue = 0;
        short_bar.pageStep = 1;
        short_handle = subControlRect(CC_ScrollBar, &short_bar, SC_ScrollBarSlider, widget);
        // A handle drawn otherwise than the one asked for is the style's own.
        if (length(short_handle) != 2 * edge + 1 - 2 * spill ||
            (across ? short_handle.height() != handle.height() : short_handle.width() != handle.width()))
            return false;
    }

    if (groove.subControls)
        draw_grown(
            painter, bar.rect, across, !across,
            [&](QPainter* p, const QRect& r) {
                QStyleOptionSlider small = groove;
                small.rect = r;
                QProxyStyle::drawComplexControl(CC_ScrollBar, &small, p, widget);
            },
            reach);
    if (grow_handle) {
        const QRect spilled = handle.adjusted(-spill, -spill, spill, spill);
        const QRect short_spilled = short_handle.adjusted(-spill, -spill, spill, spill);
        draw_grown(painter, spilled, across, !across, [&](QPainter* p, const QRect& r) {
            p->translate(r.topLeft() - short_spilled.topLeft());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &short_bar, p, widget);
        });
    } else if (parts & SC_ScrollBarSlider) {
        QStyleOptionSlider only = bar;
        only.subControls = SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &only, painter, widget);
    }
    if (rest.subControls)
        QProxyStyle::drawComplexControl(CC_ScrollBar, &rest, painter, widget);
    return true;
}

void use_program_style() {
    QStyle* now = QApplication::style();
    if (!now || dynamic_cast<fusion_frames*>(now) || now->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new fusion_frames(fusion));
}

const QStyle& drawing_style(const QStyle& style) {
    if (const auto* frames = dynamic_cast<const fusion_frames*>(&style))
        if (const QStyle* base = frames->baseStyle())
            return *base;
    return style;
}

}  // namespace ui
