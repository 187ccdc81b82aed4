/*
 * Draws one section of a report layout as a white page and lets the mouse select, move and resize
 * its controls. The section and the selection are reached through hooks_, and the widget itself
 * keeps only the state of a drag. A press picks the control and the kind of drag, moves change an
 * offset in pixels that painting adds to the chosen box, and the release hands the total to a hook
 * in twips. The section is thus left alone until the button is let go.
 */
#include "tools/layout_page.h"

#include "platform/report/layout.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tools {

namespace {

constexpr int margin_pixels = 8;

// Whole-number division drops the remainder, and the size is kept at 1 pixel or more so that a
// very thin control can still be seen and hit. If a pixel were 15 twips, left 1440 would give 8 +
// 96 = 104 and width 10 would give 1 instead of 0.
QRect to_pixels(const report::control& c) {
    const int px = layout_page::twips_per_pixel;
    return {margin_pixels + c.left / px, margin_pixels + c.top / px, std::max(1, c.width / px),
            std::max(1, c.height / px)};
}

}  // namespace

layout_page::layout_page(hooks h, QWidget* parent) : QWidget(parent), hooks_(std::move(h)) {
    setObjectName(QStringLiteral("page"));
    // Twips run from the left edge whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// An index out of range, such as -1 for no selection, gives a null rectangle, so callers need no
// check of their own. A real control never gives one, because its sides are at least 1.
QRect layout_page::control_box(int index) const {
    const report::section* s = hooks_.section();
    if (!s || index < 0 || index >= int(s->controls.size()))
        return {};
    return to_pixels(s->controls[index]);
}

QRect layout_page::handle_box(int index) const {
    const QRect box = control_box(index);
    if (box.isNull())
        return {};
    // Centred on the lower right corner, so part of the handle lies outside the control's box.
    return {box.right() - handle_pixels / 2, box.bottom() - handle_pixels / 2, handle_pixels, handle_pixels};
}

int layout_page::control_at(QPoint p) const {
    const report::section* s = hooks_.section();
    if (!s)
        return -1;
    // Runs backwards because later controls are painted over earlier ones: where two overlap, the
    // one on top is hit.
    for (int i = int(s->controls.size()) - 1; i >= 0; --i)
        if (control_box(i).contains(p))
            return i;
    return -1;
}

// At least 600 by 80, and large enough for controls that lie beyond the section's own height. A
// box whose right edge is at 700 makes the page 708 wide.
QSize layout_page::sizeHint() const {
    int w = 600, h = 80;
    if (const report::section* s = hooks_.section()) {
        h = std::max(h, s->height / twips_per_pixel + 2 * margin_pixels);
        for (int i = 0; i < int(s->controls.size()); ++i) {
            const QRect box = control_box(i);
            w = std::max(w, box.right() + margin_pixels);
            h = std::max(h, box.bottom() + margin_pixels);
        }
    }
    return {w, h};
}

void layout_page::refresh() {
    updateGeometry();
    // Grows the page to fit but never shrinks it, since the present size is the lower limit.
    resize(sizeHint().expandedTo(size()));
    update();
}

void layout_page::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const report::section* s = hooks_.section();
    if (!s)
        return;
    // The section's own height, so a control below it shows as outside.
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(margin_pixels, margin_pixels, width() - 2 * margin_pixels, s->height / twips_per_pixel);
    const int chosen = hooks_.chosen();
    for (int i = 0; i < int(s->controls.size()); ++i) {
        const report::control& c = s->controls[i];
        // The offset is applied to this copy only. control_box() keeps giving the stored place
        // during a drag, and the limits in mouseMoveEvent() are reckoned from that.
        QRect box = control_box(i);
        if (i == chosen && drag_ == drag::move)
            box.translate(delta_);
        if (i == chosen && drag_ == drag::resize)
            box.adjust(0, 0, delta_.x(), delta_.y());
        painter.setPen(QPen(i == chosen ? Qt::blue : Qt::darkGray, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        // A bound control shows its field in brackets, another its text; when that is empty, its
        // name stands in.
        const QString shown = c.data_field.isEmpty() ? c.text : QStringLiteral("[%1]").arg(c.data_field);
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, shown.isEmpty() ? c.name : shown);
        if (i == chosen && drag_ == drag::none)
            painter.fillRect(handle_box(i), Qt::blue);
    }
}

void layout_page::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    const int chosen = hooks_.chosen();
    const QPoint at = e->position().toPoint();
    start_ = at;
    delta_ = {};
    // The handle is tested before the controls, as it reaches outside its own box and may lie over
    // a neighbour, which would otherwise be selected instead.
    if (chosen >= 0 && handle_box(chosen).contains(at)) {
        drag_ = drag::resize;
    } else {
        const int hit = control_at(at);
        // A press on empty page passes -1, which clears the selection, and starts no drag.
        hooks_.choose(hit);
        drag_ = hit >= 0 ? drag::move : drag::none;
    }
    update();
}

void layout_page::mouseMoveEvent(QMouseEvent* e) {
    if (drag_ == drag::none)
        return QWidget::mouseMoveEvent(e);
    delta_ = e->position().toPoint() - start_;
    const report::section* s = hooks_.section();
    const int chosen = hooks_.chosen();
    if (s && chosen >= 0 && chosen < int(s->controls.size())) {
        // Keep the box on the page and at least a pixel wide while it is dragged.
        const QRect box = control_box(chosen);
        if (drag_ == drag::move) {
            // With the box at 20 and the margin at 8, a pull of -30 is held at -12 and the box
            // stops at the margin. There is no limit to the right or downwards.
            delta_.setX(std::max(delta_.x(), margin_pixels - box.left()));
            delta_.setY(std::max(delta_.y(), margin_pixels - box.top()));
        } else {
            // A box 40 wide pulled by -60 is held at -39, which leaves 1 pixel.
            delta_.setX(std::max(delta_.x(), 1 - box.width()));
            delta_.setY(std::max(delta_.y(), 1 - box.height()));
        }
    }
    update();
}

void layout_page::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || drag_ == drag::none)
        return QWidget::mouseReleaseEvent(e);
    // Takes in the release position under the same limits, in case the pointer moved after the
    // last move event.
    mouseMoveEvent(e);
    const drag was = drag_;
    const QPoint d = delta_;
    // The drag is cleared before the hooks run, so a repaint they cause does not add the offset to
    // a control that has already moved.
    drag_ = drag::none;
    delta_ = {};
    // A click without movement changes nothing in the layout; the control is merely selected.
    if (!d.isNull()) {
        if (was == drag::move)
            hooks_.move_by(d.x() * twips_per_pixel, d.y() * twips_per_pixel);
        else
            hooks_.resize_by(d.x() * twips_per_pixel, d.y() * twips_per_pixel);
    }
    refresh();
}

}  // namespace tools
