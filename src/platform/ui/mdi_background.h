#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "platform/ui/whole.h"

class QMdiArea;

namespace ui {

// Where the background picture of the multiple-document area goes.
enum class graphic_position { none = 0, centred = 1, tiled = 2, stretched = 3 };

// The background of an area of `size`: the back colour, with the picture
// placed as asked (none: no picture).
QImage mdi_background_image(QSize size, const QPixmap& graphic, graphic_position position,
                            const QColor& back = QColor(0xAB, 0xAB, 0xAB));

}  // namespace ui

// Paints a picture behind the child windows of a multiple-document area:
// centred, tiled or stretched over it, repainted when the area is resized
// (not while minimised). With auto_refresh, every change repaints at once;
// otherwise call refresh().
class CMdiBackground : public QObject {
public:
    explicit CMdiBackground(QObject* parent = nullptr);

    QMdiArea* client() const { return client_.get(); }
    void set_client(QMdiArea* area);

    bool auto_refresh() const { return auto_refresh_; }
    void set_auto_refresh(bool on) { auto_refresh_ = on; }

    const QPixmap& graphic() const { return graphic_; }
    void set_graphic(const QPixmap& picture);

    // 0 none, 1 centred, 2 tiled, 3 stretched; other values count as none.
    int graphic_position() const { return static_cast<int>(position_); }
    void set_graphic_position(int position);

    // The colour around the picture: the main window's own back colour. When
    // none is given, the colour of the window that holds the area.
    const QColor& back_colour() const { return back_; }
    void set_back_colour(const QColor& colour);

    void refresh();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();

    // The area and its viewport are met by the filter while the area is
    // destroyed: each is reached only while it is whole.
    ui::whole_pointer<QMdiArea> client_;
    QPointer<QWidget> viewport_;
    bool auto_refresh_ = true;
    QPixmap graphic_;
    QColor back_;
    ui::graphic_position position_ = ui::graphic_position::none;
};
