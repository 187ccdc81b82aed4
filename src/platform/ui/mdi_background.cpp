/*
 * Draws the background as one image of the viewport's size and gives it to the area as a brush, so
 * the area does the painting. The setters store their value and redraw through changed(), which
 * does so only while auto refresh is on. A new client and a resize of the viewport redraw whatever
 * that setting is.
 */
#include "platform/ui/mdi_background.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>

namespace ui {

QImage mdi_background_image(QSize size, const QPixmap& graphic, graphic_position position,
                            const QColor& back) {
    // At least one pixel each way, as a painter cannot work on a null image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(back);
    if (graphic.isNull() || position == graphic_position::none)
        return image;
    QPainter painter(&image);
    switch (position) {
    case graphic_position::centred:
        // In an area 800 wide a picture of 200 starts at 300; one of 1000 starts at -100 and loses
        // as much on either side.
        painter.drawPixmap((size.width() - graphic.width()) / 2, (size.height() - graphic.height()) / 2,
                           graphic);
        break;
    case graphic_position::tiled:
        painter.drawTiledPixmap(QRect(QPoint(0, 0), size), graphic);
        break;
    case graphic_position::stretched:
        painter.drawPixmap(QRect(QPoint(0, 0), size), graphic);
        break;
    case graphic_position::none:
        break;
    }
    return image;
}

}  // namespace ui

CMdiBackground::CMdiBackground(QObject* parent) : QObject(parent) {}

void CMdiBackground::set_client(QMdiArea* area) {
    if (viewport_)
        viewport_->removeEventFilter(this);
    client_ = area;
    viewport_ = area ? area->viewport() : nullptr;
    if (viewport_) {
        viewport_->installEventFilter(this);
        refresh();
    }
}

void CMdiBackground::set_graphic(const QPixmap& picture) {
    graphic_ = picture;
    changed();
}

void CMdiBackground::set_graphic_position(int position) {
    // The range is checked before the cast, so -1 or 4 becomes none and never an enum value
    // without a name.
    position_ = (position >= 0 && position <= 3) ? static_cast<ui::graphic_position>(position)
                                                 : ui::graphic_position::none;
    changed();
}

void CMdiBackground::set_back_colour(const QColor& colour) {
    back_ = colour;
    changed();
}

void CMdiBackground::changed() {
    if (auto_refresh_)
        refresh();
}

void CMdiBackground::refresh() {
    QMdiArea* client = client_.get();
    if (!client)
        return;
    QWidget* frame = client->window();
    if (frame && frame->isMinimized())
        return;
    const QSize size = client->viewport()->size();
    if (size.isEmpty())
        return;
    // Around the picture the area shows the main window's own colour.
    const QColor back =
        back_.isValid() ? back_ : (frame ? frame : client)->palette().color(QPalette::Window);
    // A texture brush repeats; at exactly the viewport's size the image shows once.
    client->setBackground(
        QBrush(QPixmap::fromImage(ui::mdi_background_image(size, graphic_, position_, back))));
}

bool CMdiBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize)
        refresh();
    return QObject::eventFilter(watched, event);
}
