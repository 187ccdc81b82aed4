#pragma once

#include "platform/report/render.h"

#include <QImage>
#include <QRectF>

class QPainter;

// Painting rendered pages on any paint device: the preview, a printer, a PDF.
namespace report {

// A paint engine that keeps the text its glyphs stand for (a PDF's text
// layer): the painter tells it each line of text before drawing its glyphs.
class text_layer {
public:
    // The glyphs drawn until end_text show `line` (in reading order). A
    // plain figure (plain_figure) is drawn unmarked: its glyphs read as
    // they stand.
    virtual void begin_text(QStringView line) = 0;
    virtual void end_text() = 0;
    // The glyphs drawn until end_clip are cut at `box`, in the device's own
    // units. The engine cuts them itself, around the glyphs alone: the
    // painter's clip would write the page's whole state again before the
    // text and after it, for every figure of a long list too wide for its
    // cell.
    virtual void clip_text(const QRectF& box) = 0;
    virtual void end_clip() = 0;

protected:
    ~text_layer() = default;
};

// Paints one page; the painter's coordinates must be twips from the page's
// corner (scale the painter by the device's dots per inch / 1440 first).
// Nothing is painted outside the page's printable area.
void paint_page(QPainter& painter, const rendered_document& doc, int page);

// Where a text item's letters fall on its page when painted (twips from the
// page's corner): the ink of its glyphs as the painter places them, within
// the box where the painter clips it. Empty for an item without text.
QRectF drawn_text_box(const page_item& item);

// One page as a picture of the given resolution, on white.
QImage page_image(const rendered_document& doc, int page, double dots_per_inch);

}  // namespace report
