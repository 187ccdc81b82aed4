/*
 * Checks the image widget with small generated pictures: bytes that decode are shown unchanged,
 * bytes that don't leave the view empty, and the fit mode falls back to actual size with a new
 * picture.
 */
#include "platform/imaging/image_tools.h"
#include "platform/imaging/image_view.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {
QImage sample(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The odd pixel sits off centre, so a flip shows: in a 7 x 5 image turned upside down it would
    // be at (1, 3).
    image.setPixel(1, 1, qRgb(0, 0, 255));
    return image;
}
}  // namespace

TEST(image_view, stored_bytes_come_back_as_the_same_image) {
    const QImage image = sample(7, 5);
    const QByteArray bytes = stored_bytes(image);
    EXPECT_TRUE(bytes.startsWith("BM"));  // a Windows bitmap
    image_view view;
    ASSERT_TRUE(view.show_bytes(bytes));
    EXPECT_TRUE(view.has_image());
    EXPECT_EQ(view.image().size(), QSize(7, 5));
    EXPECT_EQ(view.image().pixel(1, 1), qRgb(0, 0, 255));
}

TEST(image_view, bytes_without_an_image_clear_the_view) {
    image_view view;
    view.show_image(sample(3, 3));
    EXPECT_FALSE(view.show_bytes(QByteArrayLiteral("not an image")));
    EXPECT_FALSE(view.has_image());
    // An image is put back first, so the empty array is seen to clear it too.
    view.show_image(sample(3, 3));
    EXPECT_FALSE(view.show_bytes(QByteArray()));
    EXPECT_FALSE(view.has_image());
}

TEST(image_view, best_fit_scales_into_the_view_and_a_new_image_shows_at_actual_size) {
    image_view view;
    view.resize(200, 200);
    view.show();
    view.show_image(sample(1000, 500));
    EXPECT_EQ(view.current_fit(), fit::actual_size);
    EXPECT_EQ(view.widget()->size(), QSize(1000, 500));
    view.set_fit(fit::best_fit);
    EXPECT_LE(view.widget()->width(), view.viewport()->width());
    // The 1000 x 500 picture is two to one, and scaling must keep that ratio.
    EXPECT_EQ(view.widget()->width(), 2 * view.widget()->height());
    view.show_image(sample(300, 300));
    EXPECT_EQ(view.current_fit(), fit::actual_size);
    EXPECT_EQ(view.image().size(), QSize(300, 300));
}
