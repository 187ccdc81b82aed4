#include "platform/report/paint.h"

#include "platform/report/text_shape.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace report {

namespace {

void paint_border(QPainter& p, const page_item& item) {
    if (item.border == border_none) return;
    QPen pen(item.border_colour, std::max(1, item.border_width));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const QRectF r(item.rect);
    if (item.border == border_all) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (item.border & border_left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (item.border & border_top) p.drawLine(r.topLeft(), r.topRight());
    if (item.border & border_right) p.drawLine(r.topRight(), r.bottomRight());
    if (item.border & border_bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

void paint_page(QPainter& p, const rendered_document& doc, int page) {
    if (page < 0 || page >= doc.page_count()) return;
    p.save();
    const QRectF printable(doc.printable_twips);
    // Clipping costs much on a PDF: only what reaches out of its box or out
    // of the printable area is clipped.
    auto clip_to = [&p](const QRectF& r) {
        p.setClipRect(r);
        p.setClipping(true);
    };
    p.setClipping(false);
    for (const auto& item : doc.pages[static_cast<std::size_t>(page)].items) {
        const QRectF r(item.rect);
        const bool inside = printable.contains(r);
        if (!inside) clip_to(printable);
        if (item.kind != item_kind::line) {
            if (item.back_colour.isValid()) p.fillRect(r & printable, item.back_colour);
        }
        switch (item.kind) {
        case item_kind::text: {
            if (item.text.isEmpty()) break;
            const auto shaped = shape_text(item.font, item.text, r.width(), item.wrap, item.right_to_left, item.align);
            double y = r.top();
            if (item.valign == vertical_alignment::middle) y += (r.height() - shaped->height) / 2;
            else if (item.valign == vertical_alignment::bottom) y += r.height() - shaped->height;
            const bool clipped = shaped->too_wide || shaped->height > r.height() + 0.5;
            if (clipped) clip_to(r & printable);
            p.setPen(item.fore_colour);
            shaped->layout.draw(&p, QPointF(r.left(), y));
            if (clipped) {
                if (inside) p.setClipping(false);
                else clip_to(printable);
            }
            break;
        }
        case item_kind::image: {
            if (item.image.isNull()) break;
            QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(r.center());
            p.drawImage(target, item.image);
            break;
        }
        case item_kind::line: {
            QPen pen(item.border_colour, std::max(1, item.border_width));
            p.setPen(pen);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case item_kind::box: break;
        }
        if (item.kind != item_kind::line) paint_border(p, item);
        if (!inside) p.setClipping(false);
    }
    p.restore();
}

QImage page_image(const rendered_document& doc, int page, double dots_per_inch) {
    const double scale = dots_per_inch / twips_per_inch;
    QImage image(std::max(1, static_cast<int>(std::lround(doc.page_twips.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(doc.page_twips.height() * scale))), QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(dots_per_inch / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paint_page(p, doc, page);
    return image;
}

}  // namespace report
