#pragma once

#include "platform/imaging/scanner.h"

#include <QImage>

namespace test_support {

// An image of one colour.
inline QImage filled_image(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A scanner behind the imaging layer's interface, for a machine without
// one: reachable or not, and the page it gives.
class fake_scanner : public imaging::scanner {
public:
    explicit fake_scanner(bool reachable, QImage page = filled_image(4, 6, qRgb(0, 255, 0)))
        : reachable_(reachable), page_(std::move(page)) {}
    bool available() override { return reachable_; }
    QImage scan() override { return page_; }

private:
    bool reachable_;
    QImage page_;
};

}  // namespace test_support
