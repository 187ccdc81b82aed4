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

// The bytes a scanned page of a document is stored as: an uncompressed
// Windows bitmap with an 8-bit palette, whole.
QByteArray page_bytes(const QImage& image);

// The image-file dialog: the chosen file's path, empty when the user chose
// nothing.
QString choose_image_path(QWidget* owner);
// The image in the file at `path`, decoded straight from it (no copy of the
// file is made); a null image when it holds none or cannot be read.
QImage read_image_file(const QString& path);
// What the image-file dialog gave: nothing chosen, or a chosen file with its
// image (a null image when the file holds none). A bare image counts as a
// chosen file that holds it.
struct chosen_image {
    chosen_image() = default;
    chosen_image(QImage i) : chosen(!i.isNull()), image(std::move(i)) {}
    static chosen_image not_a_picture() {
        chosen_image c;
        c.chosen = true;
        return c;
    }
    bool chosen = false;
    QImage image;
};
// The file at a path the dialog gave (empty: nothing chosen) with its image.
chosen_image image_of_chosen_path(const QString& path);
// The image-file dialog: the chosen file's image.
chosen_image choose_image_file(QWidget* owner);

enum class print_outcome { printed, cancelled, failed };
// Prints `image` on one page, scaled to the page with its proportions kept,
// after the print dialog.
print_outcome print_image(const QImage& image, QWidget* owner);

// What a form uses of this layer; tests put their own functions in.
struct image_services {
    std::function<chosen_image(QWidget*)> choose_file;
    std::function<print_outcome(const QImage&, QWidget*)> print;
    std::function<std::unique_ptr<scanner>()> scan_source;
    std::function<QString(QWidget*)> choose_path;
    static image_services standard();
};

class image_view;
// The scanner button of a picture tab: the view cleared, one page scanned
// from services.scan_source into it. False, with the view as it was or
// cleared, when no scanner can be reached or the scan failed; the caller
// shows no_scanner_notice.
bool scan_into(image_view& view, const image_services& services);

}  // namespace imaging
