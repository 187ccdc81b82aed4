/*
 * Moves pictures between files, the scanner, the printer, an image_view and the bytes that are
 * stored. Choosing a file runs from the dialog's path to the decoded image and keeps "nothing
 * chosen" apart from "not a picture". Forms reach the dialogs, printer and scanner through the
 * functions in image_services, which standard() fills with the real ones.
 */
#include "platform/imaging/image_tools.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/scanner.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace imaging {

QByteArray stored_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray page_bytes(const QImage& image) {
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    // Qt writes an indexed image uncompressed with its palette, in fewer
    // bits a pixel when the palette is short: a full palette keeps eight.
    QList<QRgb> palette = indexed.colorTable();
    // Padding goes at the end, so the pixels' indexes still meet their own colours; a two-colour
    // page gets 254 unused black entries.
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));
    indexed.setColorTable(palette);
    return stored_bytes(indexed);
}

QString choose_image_path(QWidget* owner) {
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    // With bmp and png supported the filter reads "(*.bmp *.png)".
    return QFileDialog::getOpenFileName(owner, QString(), QString(),
                                        QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
}

QImage read_image_file(const QString& path) {
    // Read straight from the file: no copy of it is made.
    QImageReader reader(path);
    // Turns a photo upright by the orientation kept in its metadata.
    reader.setAutoTransform(true);
    return reader.read();
}

chosen_image image_of_chosen_path(const QString& path) {
    if (path.isEmpty())
        return {};
    const QImage image = read_image_file(path);
    return image.isNull() ? chosen_image::not_a_picture() : chosen_image(image);
}

chosen_image choose_image_file(QWidget* owner) { return image_of_chosen_path(choose_image_path(owner)); }

print_outcome print_image(const QImage& image, QWidget* owner) {
    // Checked before the dialog, so the user is not asked about a picture that does not exist.
    if (image.isNull())
        return print_outcome::failed;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return print_outcome::cancelled;
    QPainter painter;
    if (!painter.begin(&printer))
        return print_outcome::failed;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    // The viewport is the scaled area on the page and the window is the image's own pixels, so
    // drawing at 0, 0 fills that area. A 1000 x 500 image on a 4000 x 6000 page covers 4000 x 2000
    // from the top left.
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return painter.end() ? print_outcome::printed : print_outcome::failed;
}

image_services image_services::standard() {
    // Filled by position: the order must follow the members of image_services.
    return {choose_image_file, print_image, sane_scanner, choose_image_path};
}

bool scan_into(image_view& view, const image_services& services) {
    std::unique_ptr<scanner> source = services.scan_source ? services.scan_source() : nullptr;
    if (!source || !source->available())
        return false;
    // Cleared only once a scanner answers: without one the old picture stays, while a failed scan
    // leaves the view empty.
    view.clear();
    const QImage page = source->scan();
    if (page.isNull())
        return false;
    view.show_image(page);
    return true;
}

}  // namespace imaging
