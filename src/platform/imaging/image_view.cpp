/*
 * Shows an image in a label inside a scroll area. Every change of image or fit, and a resize under
 * best fit, ends in repaint_image(), which rebuilds the label from the kept image_.
 */
#include "platform/imaging/image_view.h"

#include <QLabel>
#include <QPixmap>

namespace imaging {

image_view::image_view(QWidget* parent) : QScrollArea(parent), label_(new QLabel) {
    label_->setAlignment(Qt::AlignCenter);
    label_->setObjectName(QStringLiteral("image"));
    setWidget(label_);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void image_view::show_image(const QImage& image) {
    image_ = image;
    // Each new image, also the null one of clear(), drops an earlier best fit.
    fit_ = fit::actual_size;
    repaint_image();
}

bool image_view::show_bytes(const QByteArray& bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        clear();
        return false;
    }
    show_image(image);
    return true;
}

void image_view::clear() { show_image(QImage()); }

void image_view::set_fit(fit f) {
    fit_ = f;
    repaint_image();
}

void image_view::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (fit_ == fit::best_fit)
        repaint_image();
}

void image_view::repaint_image() {
    if (image_.isNull()) {
        label_->clear();
        label_->resize(viewport()->size());
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image_);
    // Scaled from image_ and not from the last pixmap, so repeated resizing does not blur the
    // picture further.
    if (fit_ == fit::best_fit)
        pixmap = pixmap.scaled(viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label_->setPixmap(pixmap);
    label_->resize(pixmap.size());
}

}  // namespace imaging
