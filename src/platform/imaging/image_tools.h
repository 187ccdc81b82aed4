#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace imaging {

class scanner;

// The bytes an image is stored as: a Windows bitmap, whole.
QByteArray stored_bytes(const QImage& image);

// The image-file dialog: the chosen file's image, or a null image when the
// user chose nothing or the file holds no image.
QImage choose_image_file(QWidget* owner);

enum class print_outcome { printed, cancelled, failed };
// Prints `image` on one page, scaled to the page with its proportions kept,
// after the print dialog.
print_outcome print_image(const QImage& image, QWidget* owner);

// What a form uses of this layer; tests put their own functions in.
struct image_services {
    std::function<QImage(QWidget*)> choose_file;
    std::function<print_outcome(const QImage&, QWidget*)> print;
    std::function<std::unique_ptr<scanner>()> scan_source;
    static image_services standard();
};

}  // namespace imaging
