#include "platform/report/paint.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

#include <cmath>
#include <map>
#include <tuple>

namespace report {

namespace {

QFont font_of(const font_style& spec) {
    QFont f(spec.family);
    // Sizes are given in twips: the painter's unit. A point size would be
    // resolved against the device's resolution a second time.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * twips_per_point))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Qt::Alignment alignment_of(const page_item& item) {
    Qt::Alignment a = Qt::AlignAbsolute;
    switch (item.align) {
    case horizontal_alignment::left: a |= Qt::AlignLeft; break;
    case horizontal_alignment::center: a |= Qt::AlignHCenter; break;
    case horizontal_alignment::right: a |= Qt::AlignRight; break;
    }
    switch (item.valign) {
    case vertical_alignment::top: a |= Qt::AlignTop; break;
    case vertical_alignment::middle: a |= Qt::AlignVCenter; break;
    case vertical_alignment::bottom: a |= Qt::AlignBottom; break;
    }
    return a;
}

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

struct font_key {
    const font_style* spec;
    bool operator<(const font_key& o) const {
        const auto& a = *spec;
        const auto& b = *o.spec;
        return std::tie(a.family, a.size, a.bold, a.italic, a.underline) <
               std::tie(b.family, b.size, b.bold, b.italic, b.underline);
    }
};

}  // namespace

void paint_page(QPainter& p, const rendered_document& doc, int page) {
    if (page < 0 || page >= doc.page_count()) return;
    p.save();
    const QRectF printable(doc.printable_twips);
    std::map<font_key, QFont> fonts;
    for (const auto& item : doc.pages[static_cast<std::size_t>(page)].items) {
        const QRectF r(item.rect);
        p.setClipRect(printable);
        if (item.kind != item_kind::line) {
            if (item.back_colour.isValid()) p.fillRect(r & printable, item.back_colour);
        }
        switch (item.kind) {
        case item_kind::text: {
            if (item.text.isEmpty()) break;
            auto it = fonts.find(font_key{&item.font});
            if (it == fonts.end()) it = fonts.emplace(font_key{&item.font}, font_of(item.font)).first;
            p.setFont(it->second);
            p.setPen(item.fore_colour);
            QTextOption option(alignment_of(item));
            option.setTextDirection(item.right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
            option.setWrapMode(item.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
            p.setClipRect(r & printable);
            p.drawText(r, item.text, option);
            p.setClipRect(printable);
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
