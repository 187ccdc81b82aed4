#include "platform/report/paint.h"

#include "platform/report/text_shape.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace report {

namespace {

// The sides of a bordered item as lines, or its whole box.
void add_border(const page_item& item, std::vector<QRectF>& boxes, std::vector<QLineF>& lines) {
    const QRectF r(item.rect);
    if (item.border == border_all) {
        boxes.push_back(r);
        return;
    }
    if (item.border & border_left) lines.emplace_back(r.topLeft(), r.bottomLeft());
    if (item.border & border_top) lines.emplace_back(r.topLeft(), r.topRight());
    if (item.border & border_right) lines.emplace_back(r.topRight(), r.bottomRight());
    if (item.border & border_bottom) lines.emplace_back(r.bottomLeft(), r.bottomRight());
}

QPen border_pen(const QColor& colour, int width) {
    QPen pen(colour, std::max(1, width));
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void paint_border(QPainter& p, const page_item& item) {
    if (item.border == border_none) return;
    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;
    add_border(item, boxes, lines);
    p.setPen(border_pen(item.border_colour, item.border_width));
    p.setBrush(Qt::NoBrush);
    p.drawRects(boxes.data(), static_cast<int>(boxes.size()));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// The borders of a page, drawn together after everything else, as few long
// lines: the sides of cells that meet along one line (a row of a table, a
// column down the page) are joined, so a PDF stays small and quick to write.
class border_batch {
public:
    void add(const page_item& item) {
        lines_of_pen& lines = of_pen(item.border_colour.rgba(), item.border_width);
        const QRectF r(item.rect);
        if (item.border & border_left) lines.vertical.add({r.left(), r.top(), r.bottom()});
        if (item.border & border_right) lines.vertical.add({r.right(), r.top(), r.bottom()});
        if (item.border & border_top) lines.horizontal.add({r.top(), r.left(), r.right()});
        if (item.border & border_bottom) lines.horizontal.add({r.bottom(), r.left(), r.right()});
    }

    void paint(QPainter& p) {
        std::sort(batches_.begin(), batches_.end(),
                  [](const lines_of_pen& a, const lines_of_pen& b) { return a.key < b.key; });
        std::vector<QLineF> out;
        for (auto& lines : batches_) {
            out.clear();
            joined(lines.horizontal.sides, [&out](double y, double from, double to) { out.emplace_back(from, y, to, y); });
            joined(lines.vertical.sides, [&out](double x, double from, double to) { out.emplace_back(x, from, x, to); });
            p.setPen(border_pen(QColor::fromRgba(lines.key.first), lines.key.second));
            p.drawLines(out.data(), static_cast<int>(out.size()));
        }
    }

private:
    // A side along `at` (its height, or its place across) from `from` to `to`.
    struct side {
        double at, from, to;
        bool operator<(const side& o) const {
            return at != o.at ? at < o.at : from != o.from ? from < o.from : to < o.to;
        }
    };

    // The sides by their line, each line's overlapping sides as one.
    template <class Emit>
    static void joined(std::vector<side>& s, Emit emit) {
        std::sort(s.begin(), s.end());
        for (std::size_t i = 0; i < s.size();) {
            const double at = s[i].at;
            double from = s[i].from;
            double to = s[i].to;
            for (++i; i < s.size() && s[i].at == at; ++i) {
                if (s[i].from <= to) {
                    to = std::max(to, s[i].to);
                } else {
                    emit(at, from, to);
                    from = s[i].from;
                    to = s[i].to;
                }
            }
            emit(at, from, to);
        }
    }

    // The sides along one direction. A side that overlaps or meets the
    // last one added on its line is joined to it at once: the cells of a
    // table come row by row, so the sides of a page come to a few long
    // lines before they are sorted, which joins the rest the same way.
    struct sides_of_direction {
        std::vector<side> sides;
        // The lines met lately: where each stands and its last side.
        struct recent_line {
            double at;
            std::size_t last;
        };
        std::array<recent_line, 16> recent{};
        std::size_t recent_count = 0;
        std::size_t next_recent = 0;

        void add(const side& s) {
            for (std::size_t i = 0; i < recent_count; ++i) {
                if (recent[i].at != s.at) continue;
                side& last = sides[recent[i].last];
                if (s.from <= last.to && s.to >= last.from) {
                    last.from = std::min(last.from, s.from);
                    last.to = std::max(last.to, s.to);
                } else {
                    recent[i].last = sides.size();
                    sides.push_back(s);
                }
                return;
            }
            recent[next_recent] = {s.at, sides.size()};
            next_recent = (next_recent + 1) % recent.size();
            recent_count = std::min(recent_count + 1, recent.size());
            sides.push_back(s);
        }
    };

    struct lines_of_pen {
        std::pair<QRgb, int> key;
        sides_of_direction horizontal;
        sides_of_direction vertical;
    };

    // A page's borders are nearly all of one pen.
    lines_of_pen& of_pen(QRgb colour, int width) {
        const std::pair<QRgb, int> key{colour, width};
        if (last_ < batches_.size() && batches_[last_].key == key) return batches_[last_];
        for (last_ = 0; last_ < batches_.size(); ++last_)
            if (batches_[last_].key == key) return batches_[last_];
        return batches_.emplace_back(lines_of_pen{key, {}, {}});
    }

    std::vector<lines_of_pen> batches_;
    std::size_t last_ = 0;
};

// A text as the painter draws it: shaped in its box's width, placed by its
// vertical alignment, and whether it is clipped to the box.
struct placed_text {
    std::shared_ptr<const shaped_text> shaped;
    QPointF origin;
    bool clipped = false;
};

placed_text place_text(const page_item& item) {
    const QRectF r(item.rect);
    placed_text t;
    t.shaped = shape_text(item.font, item.text, r.width(), item.wrap, item.right_to_left, item.align);
    double y = r.top();
    if (item.valign == vertical_alignment::middle) y += (r.height() - t.shaped->height) / 2;
    else if (item.valign == vertical_alignment::bottom) y += r.height() - t.shaped->height;
    t.origin = QPointF(r.left(), y);
    // A single line is not cut at its top and foot: a font's line height
    // reaches well beyond its letters, and a low box still shows them whole.
    const bool several_lines = t.shaped->lines.size() > 1;
    t.clipped = t.shaped->too_wide || (several_lines && t.shaped->height > r.height() + 0.5) ||
                t.shaped->height > 2 * r.height();
    return t;
}

// The text's lines; on an engine with a text layer each line marked with
// the text it shows. A figure set from its glyphs is a plain figure, which
// the layer leaves unmarked: the most of a list's texts cost it nothing.
void draw_text(QPainter& p, const placed_text& t, text_layer* layer) {
    if (!t.shaped->figure.isEmpty()) {
        p.drawGlyphRun(t.origin, t.shaped->figure);
        return;
    }
    const QTextLayout& layout = t.shaped->layout;
    if (!layer) {
        layout.draw(&p, t.origin);
        return;
    }
    const QString whole = layout.text();
    const QStringView text(whole);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        layer->begin_text(text.mid(line.textStart(), line.textLength()));
        line.draw(&p, t.origin);
        layer->end_text();
    }
}

}  // namespace

QRectF drawn_text_box(const page_item& item) {
    if (item.kind != item_kind::text || item.text.isEmpty()) return {};
    const placed_text t = place_text(item);
    QRectF ink;
    // The letters' own outlines, not the lines' heights: a font's line
    // reaches far above and below its letters.
    for (const QGlyphRun& run : glyph_runs(*t.shaped)) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs[i]);
            if (!glyph.isEmpty()) ink |= glyph.translated(at[i]);
        }
    }
    if (ink.isEmpty()) return {};
    ink.translate(t.origin);
    return t.clipped ? ink & QRectF(item.rect) : ink;
}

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
    text_layer* layer = dynamic_cast<text_layer*>(p.paintEngine());
    border_batch borders;
    // The texts' pen, set again only when its colour changes: the texts of a
    // page nearly all share one, and a pen is made for every setting.
    QColor text_pen;  // invalid: another pen, or none yet
    auto set_text_pen = [&](const QColor& colour) {
        if (text_pen.isValid() && text_pen == colour) return;
        p.setPen(colour);
        text_pen = colour.isValid() ? colour : QColor(Qt::black);
    };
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
            const placed_text t = place_text(item);
            // A text layer cuts a text inside the printable area itself,
            // where the painter is not turned (its clip is then a box).
            const bool own_clip =
                t.clipped && inside && layer && p.combinedTransform().type() <= QTransform::TxScale;
            const bool clipped = t.clipped && !own_clip;
            if (own_clip) layer->clip_text(p.combinedTransform().mapRect(r));
            if (clipped) clip_to(r & printable);
            set_text_pen(item.fore_colour);
            draw_text(p, t, layer);
            if (own_clip) layer->end_clip();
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
            text_pen = QColor();
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case item_kind::box: break;
        }
        if (item.kind != item_kind::line && item.border != border_none) {
            if (inside) borders.add(item);
            else {
                paint_border(p, item);
                text_pen = QColor();
            }
        }
        if (!inside) p.setClipping(false);
    }
    borders.paint(p);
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
