#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

namespace ui {

// The Fusion style drawing its long frames as it always does, without the
// cost Qt's raster painting puts on them: Fusion draws a tab widget's
// frame, a column caption's edge and a scroll bar's groove and handle with
// half-transparent lines, and the painter of this Qt hands every such line
// longer than about a hundred pixels to its thread pool in pieces, waking
// threads and waiting on them. A tab widget's frame cost a millisecond a
// paint that way, against a twentieth of that for its fill. Each of these
// is straight edges about a middle that is the same all along, so it is
// drawn short, where the painter keeps to one thread, and its middle row or
// column is repeated out to the full size: the very pixels the style
// draws, which the tests compare at many sizes, sides, states and colours.
// Anything else, and any painter that scales (a high-density screen, a
// print), gets the style's own drawing.
class fusion_frames : public QProxyStyle {
public:
    explicit fusion_frames(QStyle* fusion);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // A long scroll bar: its groove and handle drawn short and grown; false
    // when it is the style's own to draw.
    bool draw_scroll_bar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const;
};

// The program's style: where the platform gives Fusion (a desktop without
// a style of its own, the offscreen platform), Fusion as fusion_frames
// draws it; any other style stays as it is. The application object sets
// it; a program without one (a benchmark) may call it itself.
void use_program_style();

// The style whose drawing `style` stands for: Fusion behind fusion_frames,
// else `style` itself.
const QStyle& drawing_style(const QStyle& style);

}  // namespace ui
