/*
 * Draws the same style option with plain Fusion and with ui::fusion_frames on equal canvases and
 * demands identical images. Tab widget frames, header sections and scroll bars are each run
 * through a grid of sizes, states and directions, with drawn_on making the canvases and
 * first_other_pixel naming the first mismatch. Two further tests cover painters that scale and the
 * installing of the style on the application. Since the comparison is exact, a change in the
 * drawing of one pixel in a covered case fails the test.
 */
#include "platform/ui/fusion_frames.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The reference style and the one under test each get a Fusion instance of their own, so nothing
// one of them keeps between drawings can reach the other.
struct frame_styles {
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::unique_ptr<QStyle> frames{new ui::fusion_frames(QStyleFactory::create(QStringLiteral("Fusion")))};
};

// What `draw` leaves on a `background` canvas a margin wider than `rect`'s
// size, drawn at `rect` moved by the margin, through `translate` a
// translated painter.
QImage drawn_on(QSize size, QColor background, bool translate, const std::function<void(QPainter&, QRect)>& draw) {
    // The 24 extra pixels make a margin of 12 on each side, so paint that spills outside the
    // rectangle is compared too. A 300x22 section gets a 324x46 canvas.
    QImage canvas(size + QSize(24, 24), QImage::Format_RGB32);
    canvas.fill(background);
    QPainter p(&canvas);
    // Both ways cover the same canvas pixels: one moves the painter and draws at (0, 0), the other
    // leaves the painter alone and draws at (12, 12). Code that forgets either the painter's
    // offset or the rectangle's own corner draws in the wrong place in one of them.
    if (translate) {
        p.translate(12, 12);
        draw(p, QRect(QPoint(0, 0), size));
    } else {
        draw(p, QRect(QPoint(12, 12), size));
    }
    return canvas;
}

// The first pixel that differs, for the failure's message.
QString first_other_pixel(const QImage& a, const QImage& b) {
    // Goes row by row from the top left. `b` is read within the bounds of `a`, so both images must
    // have the same size; equal images give an empty string.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

// Besides ordinary frames there are sizes with hardly any room between the borders, down to 1x1,
// where edges and corners overlap and the order of drawing starts to show.
const QList<QSize> frame_sizes{{420, 310}, {18, 300}, {300, 17}, {17, 17}, {5, 40}, {640, 22}, {1, 1}};
// Half-transparent lines take part of their colour from what lies beneath, so a wrong blend can
// match on one background and still differ on another.
const QList<QColor> frame_backgrounds{QColor(Qt::white), QColor(0xEF, 0xEF, 0xEF), QColor(0xD4, 0xD0, 0xC8),
                                QColor(0x1E, 0x3C, 0xC8), QColor(Qt::black)};

// A tab widget's frame: the same pixels as Fusion's at every size, side,
// direction, state, palette and background, on a moved or a translated
// painter.
TEST(fusion_frames, tab_widget_frame_is_fusions_to_the_pixel) {
    frame_styles s;
    QTabWidget tabs;
    // The second palette gives Window and Button clearly different tints, so a colour taken from
    // the wrong role, or fixed in the code, does not pass unnoticed.
    QPalette coloured = tabs.palette();
    coloured.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    coloured.setColor(QPalette::Button, QColor(0xFF, 0xE0, 0xA0));
    // Two palettes, five shapes, two directions, two enabled states, seven sizes and two
    // placements make 560 options, each drawn on five backgrounds: 2800 pairs of images.
    for (const QPalette& palette : {tabs.palette(), coloured})
        for (QTabBar::Shape shape : {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest,
                                     QTabBar::RoundedEast, QTabBar::TriangularNorth})
            for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                for (bool enabled : {true, false})
                    for (QSize size : frame_sizes)
                        for (bool translate : {false, true}) {
                            QStyleOptionTabWidgetFrame o;
                            // initFrom fills in state, palette and direction from the widget, so
                            // it has to come before the lines that set the values under test, or
                            // it would overwrite them.
                            o.initFrom(&tabs);
                            o.palette = palette;
                            o.shape = shape;
                            o.direction = direction;
                            o.lineWidth = 1;
                            o.tabBarSize = QSize(120, 24);
                            // The selected tab covers x 8 to 67 of a bar 120 wide, so the option
                            // describes a tab that starts and ends inside the bar and not at its
                            // ends.
                            o.selectedTabRect = QRect(8, 0, 60, 24);
                            if (!enabled)
                                o.state &= ~QStyle::State_Enabled;
                            for (QColor background : frame_backgrounds) {
                                // `o` is shared by reference and only its rectangle changes per
                                // drawing, so both styles get the same option apart from what
                                // drawn_on chooses.
                                const auto with = [&](QStyle* style) {
                                    return drawn_on(size, background, translate, [&](QPainter& p, QRect r) {
                                        o.rect = r;
                                        style->drawPrimitive(QStyle::PE_FrameTabWidget, &o, &p, &tabs);
                                    });
                                };
                                const QImage fusion = with(s.fusion.get());
                                const QImage frames = with(s.frames.get());
                                // ASSERT ends the test at the first mismatch; with EXPECT one
                                // wrong pixel could be reported for thousands of combinations.
                                ASSERT_EQ(fusion, frames)
                                    << "shape " << shape << ", " << size.width() << "x" << size.height()
                                    << ", background " << background.name().toStdString() << ", at "
                                    << first_other_pixel(fusion, frames).toStdString();
                            }
                        }
}

// A column caption's section: the same pixels as Fusion's at every width,
// place in the row, state and direction; a row header's is Fusion's own
// drawing.
TEST(fusion_frames, caption_section_is_fusions_to_the_pixel) {
    frame_styles s;
    QTableView view;
    // Two orientations, four positions, five states, two directions, four sizes and two option
    // types make 640 pairs of images.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        for (QStyleOptionHeader::SectionPosition position :
             {QStyleOptionHeader::Beginning, QStyleOptionHeader::Middle, QStyleOptionHeader::End,
              QStyleOptionHeader::OnlyOneSection})
            for (QStyle::State state : std::initializer_list<QStyle::State>{QStyle::State_Raised | QStyle::State_Enabled,
                                        QStyle::State_Sunken | QStyle::State_Enabled,
                                        QStyle::State_MouseOver | QStyle::State_Enabled,
                                        QStyle::State_On | QStyle::State_Enabled, QStyle::State(QStyle::State_Raised)})
                for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                    for (QSize size : {QSize(300, 22), QSize(18, 24), QSize(900, 40), QSize(120, 16)})
                        for (bool later : {false, true}) {
                            QStyleOptionHeaderV2 o;
                            o.initFrom(view.horizontalHeader());
                            o.orientation = orientation;
                            o.position = position;
                            // The whole state is replaced, including what initFrom took from the
                            // header. The last state in the list has no State_Enabled, which makes
                            // it the disabled case.
                            o.state = state;
                            o.direction = direction;
                            o.section = 1;
                            const auto with = [&](QStyle* style) {
                                return drawn_on(size, QColor(0xEF, 0xEF, 0xEF), false, [&](QPainter& p, QRect r) {
                                    if (later) {
                                        o.rect = r;
                                        style->drawControl(QStyle::CE_HeaderSection, &o, &p, view.horizontalHeader());
                                    } else {
                                        // Copying into the base type cuts off the fields that
                                        // QStyleOptionHeaderV2 adds, so the style also has to cope
                                        // with a caller that passes the older option.
                                        QStyleOptionHeader first = o;
                                        first.rect = r;
                                        style->drawControl(QStyle::CE_HeaderSection, &first, &p,
                                                           view.horizontalHeader());
                                    }
                                });
                            };
                            const QImage fusion = with(s.fusion.get());
                            const QImage frames = with(s.frames.get());
                            ASSERT_EQ(fusion, frames) << "position " << position << ", " << size.width() << "x"
                                                      << size.height() << ", at "
                                                      << first_other_pixel(fusion, frames).toStdString();
                        }
}

// A scroll bar: the same pixels as Fusion's at every length, range, place
// of its handle, part under the mouse or pressed, side and direction.
TEST(fusion_frames, scroll_bar_is_fusions_to_the_pixel) {
    frame_styles s;
    QScrollBar widget;
    struct place {
        int minimum, maximum, page, position;
    };
    // The handle's share of its track is page / (range + page). Page 10 over 0-100 gives 10/110,
    // about a eleventh; page 1 over 0-5000 falls to the style's minimum length; page 1000 over
    // 0-10 fills nearly all of it. The range 0-0 leaves the handle nowhere to go.
    const QList<place> places{{0, 1, 2, 0}, {0, 1, 2, 1}, {0, 100, 10, 0}, {0, 100, 10, 37},
                              {0, 100, 10, 100}, {0, 0, 1, 0}, {0, 5000, 1, 2500}, {0, 10, 1000, 5}};
    const QList<std::pair<QStyle::SubControl, QStyle::State>> pointed{
        {QStyle::SC_None, QStyle::State_None},
        {QStyle::SC_ScrollBarSlider, QStyle::State_MouseOver},
        {QStyle::SC_ScrollBarSlider, QStyle::State_Sunken},
        {QStyle::SC_ScrollBarAddLine, QStyle::State_Sunken},
        {QStyle::SC_ScrollBarSubLine, QStyle::State_MouseOver},
        {QStyle::SC_ScrollBarAddPage, QStyle::State_Sunken}};
    // The grid has 3072 options, and each is drawn four times: by both styles, with the painter
    // moved and with the rectangle moved.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        for (int length : {391, 97, 60, 1200})
            for (int thick : {14, 17})
                for (const place& at : places)
                    for (const auto& [part, state] : pointed)
                        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                            for (bool enabled : {true, false}) {
                                QStyleOptionSlider o;
                                o.initFrom(&widget);
                                o.orientation = orientation;
                                // The direction of the bar is held both in `orientation` and in
                                // the State_Horizontal flag. The two must agree, because a style
                                // may read either; the one widget used here cannot supply the flag
                                // for both cases.
                                if (orientation == Qt::Horizontal)
                                    o.state |= QStyle::State_Horizontal;
                                else
                                    o.state &= ~QStyle::State_Horizontal;
                                if (!enabled)
                                    o.state &= ~QStyle::State_Enabled;
                                // The mouse-over or pressed flag is set on the bar as a whole;
                                // activeSubControls, set below, tells the style which part it
                                // belongs to.
                                o.state |= state;
                                o.direction = direction;
                                o.minimum = at.minimum;
                                o.maximum = at.maximum;
                                o.pageStep = at.page;
                                o.singleStep = 1;
                                // Position and value are equal, as they are when no drag is
                                // holding the value back.
                                o.sliderPosition = o.sliderValue = at.position;
                                o.activeSubControls = part;
                                o.subControls = QStyle::SC_All;
                                const QSize size =
                                    orientation == Qt::Horizontal ? QSize(length, thick) : QSize(thick, length);
                                // A scroll bar paints itself from its own corner; one
                                // drawn elsewhere is the style's own.
                                const auto with = [&](QStyle* style, bool translate) {
                                    return drawn_on(size, QColor(0xEF, 0xEF, 0xEF), translate, [&](QPainter& p, QRect r) {
                                        o.rect = r;
                                        style->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &widget);
                                    });
                                };
                                // A moved painter leaves the rectangle at (0, 0), the way a scroll
                                // bar paints itself. The check after these two uses a rectangle at
                                // (12, 12) instead.
                                const QImage fusion = with(s.fusion.get(), true);
                                const QImage frames = with(s.frames.get(), true);
                                ASSERT_EQ(with(s.fusion.get(), false), with(s.frames.get(), false));
                                ASSERT_EQ(fusion, frames)
                                    << (orientation == Qt::Horizontal ? "across " : "down ") << length << "x" << thick
                                    << ", range " << at.minimum << "-" << at.maximum << " page " << at.page << " at "
                                    << at.position << ", part " << part << ", at "
                                    << first_other_pixel(fusion, frames).toStdString();
                            }
}

// A painter that scales (a high-density device, a print's) gets Fusion's
// own drawing.
TEST(fusion_frames, a_scaling_painter_gets_fusions_drawing) {
    frame_styles s;
    QTabWidget tabs;
    QStyleOptionTabWidgetFrame o;
    o.initFrom(&tabs);
    o.lineWidth = 1;
    for (qreal ratio : {1.5, 2.0}) {
        const auto with = [&](QStyle* style) {
            // The canvas has 500x400 logical pixels, which is 750x600 real ones at 1.5. Its ratio
            // must be set before the painter is opened, since the painter takes its scale from the
            // device when it begins.
            QImage canvas(QSize(500, 400) * ratio, QImage::Format_RGB32);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::white);
            QPainter p(&canvas);
            o.rect = QRect(10, 10, 400, 300);
            style->drawPrimitive(QStyle::PE_FrameTabWidget, &o, &p, &tabs);
            return canvas;
        };
        EXPECT_EQ(with(s.fusion.get()), with(s.frames.get())) << ratio;
    }
}

// The program's application object gives Fusion as fusion_frames draws it,
// and the style still tells what it draws as: Fusion.
TEST(fusion_frames, the_program_paints_in_it) {
    // Plain Fusion and an already installed fusion_frames both go on, so the test also works when
    // the program's style was set earlier in the same process.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
        !dynamic_cast<ui::fusion_frames*>(QApplication::style()))
        GTEST_SKIP() << "the platform's style is not Fusion";
    ui::use_program_style();
    QStyle* now = QApplication::style();
    ASSERT_NE(dynamic_cast<ui::fusion_frames*>(now), nullptr);
    // QFusionStyle is private to Qt and cannot be named in a cast, so its class name is compared.
    // The assertion before this keeps a null style from being dereferenced.
    EXPECT_STREQ(ui::drawing_style(*now).metaObject()->className(), "QFusionStyle");
    // Set twice, it stays one proxy.
    ui::use_program_style();
    // The same pointer shows that the second call neither wrapped the proxy in another one nor put
    // a new one in its place.
    EXPECT_EQ(QApplication::style(), now);
}

}  // namespace
