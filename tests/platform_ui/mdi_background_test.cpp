/*
 * Checks how a picture is laid over a background colour and how an MDI area comes to show it. The
 * first tests call mdi_background_image and read single pixels of the result. The others attach a
 * CMdiBackground to a QMdiArea and read the texture of the area's background brush, which is
 * expected to follow size, palette and settings.
 */
#include "platform/ui/mdi_background.h"

#include <QMdiArea>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor back(0x10, 0x20, 0x30);
const QColor red(0xFF, 0, 0);

QPixmap red_square(int side) {
    QPixmap p(side, side);
    p.fill(red);
    return p;
}

struct position_case {
    ui::graphic_position position;
    QPoint point;
    bool red;
};

TEST(platform_ui_mdi_background_image, places_the_picture) {
    // A 4x4 square centred on 12x8 covers x 4 to 7 and y 2 to 5, so (5, 3) is red and both corners
    // keep the background. Tiled or stretched, the corners are red as well.
    const position_case cases[] = {
        {ui::graphic_position::none, {5, 3}, false},
        {ui::graphic_position::centred, {5, 3}, true},
        {ui::graphic_position::centred, {0, 0}, false},
        {ui::graphic_position::centred, {11, 7}, false},
        {ui::graphic_position::tiled, {0, 0}, true},
        {ui::graphic_position::tiled, {11, 7}, true},
        {ui::graphic_position::stretched, {0, 0}, true},
        {ui::graphic_position::stretched, {11, 7}, true},
    };
    for (const position_case& c : cases) {
        const QImage image = ui::mdi_background_image(QSize(12, 8), red_square(4), c.position, back);
        EXPECT_EQ(image.size(), QSize(12, 8));
        EXPECT_EQ(image.pixelColor(c.point) == red, c.red)
            << static_cast<int>(c.position) << " at " << c.point.x() << "," << c.point.y();
    }
}

TEST(platform_ui_mdi_background_image, tiles_repeat_the_picture) {
    // The tile is one red pixel and one transparent one. Across six pixels the even columns are
    // red and the odd ones let the background through; x = 4 starts the third copy.
    QPixmap two(2, 1);
    two.fill(Qt::transparent);
    {
        QPainter p(&two);
        p.fillRect(0, 0, 1, 1, red);
    }
    const QImage image = ui::mdi_background_image(QSize(6, 1), two, ui::graphic_position::tiled, back);
    EXPECT_EQ(image.pixelColor(0, 0), red);
    EXPECT_EQ(image.pixelColor(1, 0), back);
    EXPECT_EQ(image.pixelColor(4, 0), red);
}

TEST(platform_ui_CMdiBackground, paints_the_area_and_follows_its_size) {
    QMdiArea area;
    area.resize(300, 200);
    area.show();
    CMdiBackground background;
    background.set_graphic(red_square(8));
    background.set_graphic_position(3);
    background.set_client(&area);
    EXPECT_EQ(background.graphic_position(), 3);
    // A brush repeats its texture, so the texture must be exactly as large as the viewport to show
    // the picture once and in place.
    EXPECT_EQ(area.background().texture().size(), area.viewport()->size());
    area.resize(400, 250);
    EXPECT_EQ(area.background().texture().size(), area.viewport()->size());
    EXPECT_EQ(area.background().texture().toImage().pixelColor(0, 0), red);
}

TEST(platform_ui_CMdiBackground, around_a_centred_picture_the_area_has_the_main_windows_colour) {
    QWidget frame;
    QPalette p = frame.palette();
    // The colour is set on the parent frame, not on the area, so finding it at the corner shows
    // that it came from the window around the area.
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    frame.setPalette(p);
    auto* area = new QMdiArea(&frame);
    area->resize(200, 100);
    frame.show();
    CMdiBackground background;
    background.set_graphic(red_square(8));
    background.set_graphic_position(1);
    background.set_client(area);
    const QImage shown = area->background().texture().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), red);
}

TEST(platform_ui_CMdiBackground, without_auto_refresh_waits_for_refresh) {
    QMdiArea area;
    area.resize(100, 100);
    area.show();
    CMdiBackground background;
    background.set_client(&area);
    // Switched off after the client is set and before the picture is, so the two settings that
    // follow stay unseen until refresh is called.
    background.set_auto_refresh(false);
    background.set_graphic(red_square(8));
    background.set_graphic_position(3);
    EXPECT_NE(area.background().texture().toImage().pixelColor(0, 0), red);
    background.refresh();
    EXPECT_EQ(area.background().texture().toImage().pixelColor(0, 0), red);
}

}  // namespace
