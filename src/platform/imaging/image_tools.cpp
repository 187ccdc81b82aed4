#include "platform/imaging/image_tools.h"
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

QImage choose_image_file(QWidget* owner) {
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString path = QFileDialog::getOpenFileName(owner, QString(), QString(),
                                                      QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    if (path.isEmpty())
        return {};
    // Read straight from the chosen file: no copy of it is made.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

print_outcome print_image(const QImage& image, QWidget* owner) {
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
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return painter.end() ? print_outcome::printed : print_outcome::failed;
}

image_services image_services::standard() {
    return {choose_image_file, print_image, sane_scanner};
}

}  // namespace imaging
