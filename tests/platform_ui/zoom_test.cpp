/*
 * Checks zoom arithmetic in two parts: the factors a percentage yields, and what enlarge_for_zoom
 * makes of a small form built by hand. The form tests each enlarge a newly built fixture_form and
 * compare geometry, font or window colour with worked numbers. The form itself grows by separate
 * width and height factors, while the controls inside it grow by the width factor on both axes.
 */
#include "platform/ui/zoom.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct factor_case {
    int zoom;
    int width_percent;
    int height_percent;
    int font_points;
};

TEST(platform_ui_zoom_factors, follow_the_zoom_percentage) {
    // Height trails width by one or two points from 12 up, and the font gains a whole point only
    // in the rows for 50 and 75.
    const factor_case cases[] = {
        {0, 100, 100, 0}, {12, 112, 111, 0}, {25, 125, 123, 0}, {50, 150, 148, 1}, {75, 175, 173, 1},
    };
    for (const factor_case& c : cases) {
        const ui::zoom_factors f = ui::factors_for_zoom(c.zoom);
        EXPECT_EQ(f.width_percent, c.width_percent) << c.zoom;
        EXPECT_EQ(f.height_percent, c.height_percent) << c.zoom;
        EXPECT_EQ(f.font_points, c.font_points) << c.zoom;
    }
}

// A form placed by hand: a button on the form, a label inside a frame.
struct fixture_form {
    // Owns the widget tree: the raw pointers below are children that Qt deletes with the form.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QPushButton* button;
    QGroupBox* frame;
    QLabel* label;
    QLabel* big_label;

    fixture_form() {
        form->resize(1000, 500);
        QFont font = form->font();
        // Set explicitly, so the expected sizes do not depend on the platform's default font.
        font.setPointSize(9);
        form->setFont(font);
        button = new QPushButton(form.get());
        button->setGeometry(10, 20, 100, 30);
        frame = new QGroupBox(form.get());
        frame->setGeometry(100, 100, 300, 200);
        label = new QLabel(frame);
        label->setGeometry(10, 10, 50, 20);
        big_label = new QLabel(form.get());
        QFont big = big_label->font();
        // With a size of its own this label no longer inherits the form's, so a zoom has to raise
        // it separately.
        big.setPointSize(14);
        big_label->setFont(big);
        big_label->setGeometry(400, 0, 200, 40);
    }
};

TEST(platform_ui_enlarge_for_zoom, scales_positions_sizes_and_the_form) {
    fixture_form f;
    ui::enlarge_for_zoom(f.form.get(), 25);
    EXPECT_EQ(f.form->size(), QSize(1250, 615));
    // Halves round up: 10 gives 12.5, so 13. The height takes 125 as well: 30 gives 37.5, so 38,
    // where the form's 123 would give 37.
    EXPECT_EQ(f.button->geometry(), QRect(13, 25, 125, 38));
    EXPECT_EQ(f.frame->geometry(), QRect(125, 125, 375, 250));
    // A control inside a frame keeps its place in the frame, scaled.
    EXPECT_EQ(f.label->geometry(), QRect(13, 13, 63, 25));
    EXPECT_EQ(f.form->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(f.form->font().pointSize(), 9);
}

TEST(platform_ui_enlarge_for_zoom, a_form_that_names_its_own_back_colour_is_given_it) {
    for (const int zoom : {12, 25, 75}) {
        fixture_form f;
        // The colour must be named before enlarging, which is the step that applies it. The label
        // has no palette of its own and shows it too.
        ui::set_own_back_colour(f.form.get(), QColor(228, 238, 211));
        ui::enlarge_for_zoom(f.form.get(), zoom);
        EXPECT_EQ(f.form->palette().color(QPalette::Window), QColor(228, 238, 211)) << zoom;
        EXPECT_EQ(f.label->palette().color(QPalette::Window), QColor(228, 238, 211)) << zoom;
        EXPECT_TRUE(f.form->autoFillBackground()) << zoom;
    }
    // Zoom 0 leaves the colour to the form.
    fixture_form f;
    const QColor before = f.form->palette().color(QPalette::Window);
    ui::set_own_back_colour(f.form.get(), QColor(228, 238, 211));
    ui::enlarge_for_zoom(f.form.get(), 0);
    EXPECT_EQ(f.form->palette().color(QPalette::Window), before);
}

TEST(platform_ui_enlarge_for_zoom, twelve_uses_its_own_height_factor) {
    fixture_form f;
    ui::enlarge_for_zoom(f.form.get(), 12);
    // 500 at 111 percent is 555; the width factor of 112 would give 560.
    EXPECT_EQ(f.form->size(), QSize(1120, 555));
}

TEST(platform_ui_enlarge_for_zoom, fifty_grows_every_font_by_a_point) {
    fixture_form f;
    ui::enlarge_for_zoom(f.form.get(), 50);
    EXPECT_EQ(f.form->font().pointSize(), 10);
    // The button inherits the form's font and must gain one point in total, not one from the form
    // and another of its own.
    EXPECT_EQ(f.button->font().pointSize(), 10);
    EXPECT_EQ(f.big_label->font().pointSize(), 15);
    EXPECT_EQ(f.form->size(), QSize(1500, 740));
}

TEST(platform_ui_enlarge_for_zoom, zero_changes_nothing) {
    fixture_form f;
    const QPalette before = f.form->palette();
    ui::enlarge_for_zoom(f.form.get(), 0);
    EXPECT_EQ(f.form->size(), QSize(1000, 500));
    EXPECT_EQ(f.button->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(f.label->geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(f.form->font().pointSize(), 9);
    EXPECT_EQ(f.form->palette().color(QPalette::Window), before.color(QPalette::Window));
    EXPECT_FALSE(f.form->autoFillBackground());
}

}  // namespace
