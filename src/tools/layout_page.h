#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

namespace report {
struct section;
}

namespace tools {

// The chosen section of a layout drawn to scale, one pixel for every 15 twips,
// each control a box with its text or field. A press chooses the control under
// the mouse; a drag moves it, and a drag of the handle at its lower right corner
// resizes it. The designer applies the drag when the button is released, so a
// move the layout file would refuse changes nothing.
class layout_page : public QWidget {
public:
    static constexpr int twips_per_pixel = 15;
    static constexpr int handle_pixels = 7;

    struct hooks {
        std::function<const report::section*()> section;
        std::function<int()> chosen;
        std::function<void(int)> choose;
        std::function<void(int dx, int dy)> move_by;    // twips
        std::function<void(int dw, int dh)> resize_by;  // twips
    };

    layout_page(hooks h, QWidget* parent = nullptr);

    // The control's box in this widget's pixels; empty when there is none.
    QRect control_box(int index) const;
    QRect handle_box(int index) const;
    // The control under a point, the topmost first; -1 for none.
    int control_at(QPoint p) const;

    QSize sizeHint() const override;
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    enum class drag { none, move, resize };

    hooks hooks_;
    drag drag_ = drag::none;
    QPoint start_;
    QPoint delta_;
};

}  // namespace tools
