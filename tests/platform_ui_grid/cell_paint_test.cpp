#include "platform/ui/grid/item_grid.h"
#include "platform/ui/grid/plain_cell_paint.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// The grid's own cell paint must give the very pixels the style's item view
// cell gives: each case paints the same grid once through the grid's
// delegate and once through a plain QStyledItemDelegate and compares.
const QString persian = QStringLiteral("چک دریافتی شماره ۱۲");
const QString latin = QStringLiteral("Invoice 7");
const QString too_long = QStringLiteral("شرح بسیار بلندی که در ستون باریک جا نمی‌شود و باید کوتاه شود");
const QString too_long_latin = QStringLiteral("A description far too long for its narrow column");

// A grid that lets the test read a cell's option as the view makes it.
class option_grid : public item_grid {
public:
    QStyleOptionViewItem option_of(int view_row, int column) {
        QStyleOptionViewItem o;
        initViewItemOption(&o);
        o.rect = visualRect(model()->index(view_row, column));
        return o;
    }
};

class exposing_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

struct paint_case {
    const char* name;
    Qt::LayoutDirection direction;
    bool enabled;
    bool whole_rows;  // a view-only grid selecting whole rows
    bool focused;     // the grid has the focus, its current cell too
    bool wraps = true;  // the view's word wrap (a text too wide then takes two lines)
};

class platform_ui_grid_cell_paint : public ::testing::TestWithParam<paint_case> {
protected:
    // Columns around the width of their texts, from a few pixels too narrow
    // to a few to spare: where eliding starts.
    static constexpr int first_edge = 5;
    static constexpr int edges = 7;
    void fill(option_grid& grid) {
        // Drop-down cells (the first two columns) show their texts as any other.
        auto list = std::make_shared<drop_down>();
        list->captions = {QString()};
        list->rows = [] { return std::vector<QStringList>{{persian}, {latin}}; };
        grid.set_columns({{QStringLiteral("a"), QStringLiteral("شرح"), 2400, 0, false, list},
                          {QStringLiteral("b"), QStringLiteral("مبلغ"), 1200, 0, false, list},
                          {QStringLiteral("c"), QStringLiteral("باریک"), 600},
                          {QStringLiteral("d"), QStringLiteral("تیک"), 900},
                          {QStringLiteral("e"), QStringLiteral("Latin"), 1500},
                          {QStringLiteral("f0"), {}},
                          {QStringLiteral("f1"), {}},
                          {QStringLiteral("f2"), {}},
                          {QStringLiteral("f3"), {}},
                          {QStringLiteral("f4"), {}},
                          {QStringLiteral("f5"), {}},
                          {QStringLiteral("f6"), {}}});
        grid.set_rows({{persian, QStringLiteral("1,250,000"), too_long, QStringLiteral("x"), latin},
                       {latin, QStringLiteral("12.5"), too_long_latin, QString(), persian},
                       {QString(), QStringLiteral("1403/01/05"), QStringLiteral("۷"), QStringLiteral("y"), QString()},
                       {QStringLiteral("رنگی"), QStringLiteral("0"), QStringLiteral("ab"), QString(), QStringLiteral("Colour")},
                       {QStringLiteral("دو\nسطر"), QStringLiteral("  "), persian, QStringLiteral("z"), too_long},
                       {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("L"), QStringLiteral("w"),
                        QStringLiteral("R")}});
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        // The same texts in the same widths, aligned each its own way.
        const Qt::Alignment aligned[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                         Qt::AlignCenter};
        for (int r = 0; r < 6; ++r)
            for (int e = 0; e < edges; ++e) {
                grid.set_cell(r, first_edge + e, r % 2 ? latin : persian.left(8));
                grid.item(r, first_edge + e)->setTextAlignment(aligned[r % 3]);
            }
        for (int e = 0; e < edges; ++e) {
            const int text = std::max(grid.fontMetrics().horizontalAdvance(latin),
                                      grid.fontMetrics().horizontalAdvance(persian.left(8)));
            grid.setColumnWidth(first_edge + e, text + 2 * margin + e - edges / 2);
        }
        const Qt::Alignment vcentre = Qt::AlignVCenter;
        grid.item(0, 0)->setTextAlignment(Qt::AlignRight | vcentre);
        grid.item(0, 1)->setTextAlignment(Qt::AlignLeft | vcentre);
        grid.item(0, 4)->setTextAlignment(Qt::AlignHCenter | vcentre);
        grid.item(1, 0)->setTextAlignment(Qt::AlignCenter);
        grid.item(1, 1)->setTextAlignment(Qt::AlignRight | vcentre);
        grid.item(1, 4)->setTextAlignment(Qt::AlignLeft | vcentre);
        grid.item(5, 0)->setTextAlignment(Qt::AlignTop | Qt::AlignLeft);
        grid.item(5, 1)->setTextAlignment(Qt::AlignBottom | Qt::AlignRight);
        grid.item(5, 2)->setTextAlignment(Qt::AlignAbsolute | Qt::AlignLeft | vcentre);
        grid.item(5, 4)->setTextAlignment(Qt::AlignAbsolute | Qt::AlignRight | vcentre);
        for (int r = 0; r < 6; ++r)
            grid.item(r, 3)->setCheckState(r % 3 == 0 ? Qt::Checked : r % 3 == 1 ? Qt::Unchecked : Qt::PartiallyChecked);
        grid.item(3, 0)->setBackground(QColor(255, 255, 192));
        grid.item(3, 0)->setForeground(QColor(192, 0, 0));
        grid.item(3, 1)->setForeground(QColor(0, 0, 160));
        grid.item(3, 4)->setBackground(QColor(200, 230, 200));
        grid.item(3, 2)->setFont(QFont(QApplication::font().family(), 13, QFont::Bold));
    }

    static QImage painted(QWidget& grid) {
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        grid.render(&image);
        return image;
    }
};

TEST_P(platform_ui_grid_cell_paint, the_grid_paints_its_cells_as_the_style_does) {
    const paint_case c = GetParam();
    option_grid grid;
    grid.setLayoutDirection(c.direction);
    fill(grid);
    if (c.whole_rows)
        grid.set_view_only();
    grid.setWordWrap(c.wraps);
    grid.resize(1100, 220);
    grid.show();
    if (c.focused) {
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }
    grid.setCurrentCell(0, 1);
    grid.selectionModel()->select(grid.view_index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.view_index(3, 2), QItemSelectionModel::Select);
    grid.selectionModel()->select(grid.view_index(3, 0), QItemSelectionModel::Select);
    grid.setEnabled(c.enabled);

    QAbstractItemDelegate* own = grid.itemDelegate();
    const QImage fast = painted(grid);
    // Painted again, the texts laid out before.
    EXPECT_EQ(painted(grid), fast) << c.name;
    QStyledItemDelegate plain;
    grid.setItemDelegate(&plain);
    const QImage styled = painted(grid);
    grid.setItemDelegate(own);
    ASSERT_EQ(fast.size(), styled.size());
    int differing = 0;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x)
            if (fast.pixel(x, y) != styled.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << c.name;

    // The cells drawn, not an empty grid on both sides.
    grid.clear_rows();
    EXPECT_NE(painted(grid), fast) << c.name;
}

INSTANTIATE_TEST_SUITE_P(cases, platform_ui_grid_cell_paint,
                         ::testing::Values(paint_case{"rtl", Qt::RightToLeft, true, false, false},
                                           paint_case{"rtl_focused", Qt::RightToLeft, true, false, true},
                                           paint_case{"rtl_rows", Qt::RightToLeft, true, true, true},
                                           paint_case{"rtl_disabled", Qt::RightToLeft, false, false, false},
                                           paint_case{"ltr", Qt::LeftToRight, true, false, false},
                                           paint_case{"ltr_focused", Qt::LeftToRight, true, false, true},
                                           paint_case{"ltr_rows_disabled", Qt::LeftToRight, false, true, false},
                                           paint_case{"rtl_unwrapped", Qt::RightToLeft, true, false, false, false},
                                           paint_case{"ltr_unwrapped_focused", Qt::LeftToRight, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The short way is taken for the common cells, a blank one too, and left to
// the style for those it does not draw: an elided and a two-line text, the
// focused cell.
TEST(platform_ui_grid_plain_cells, the_common_cells_take_the_short_way_and_the_others_the_styles) {
    option_grid grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.set_columns({{QStringLiteral("a"), QStringLiteral("شرح"), 1500}, {QStringLiteral("b"), QStringLiteral("تیک"), 900}});
    grid.set_rows({{persian.left(8), QStringLiteral("12")},
                   {too_long, QStringLiteral("x")},
                   {QStringLiteral("دو\nسطر"), QString()},
                   {QString(), QStringLiteral("y")}});
    grid.item(0, 1)->setCheckState(Qt::Checked);
    grid.resize(300, 160);
    grid.show();
    exposing_delegate delegate;
    plain_cell_texts texts;
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const auto plain = [&](int row, int column, QStyle::State extra = QStyle::State_None) {
        QStyleOptionViewItem o = grid.option_of(row, column);
        o.state |= extra;
        delegate.initStyleOption(&o, grid.model()->index(row, column));
        return paint_plain_cell(painter, o, texts);
    };
    EXPECT_TRUE(plain(0, 0));
    EXPECT_TRUE(plain(0, 1));  // beside its check box
    EXPECT_TRUE(plain(1, 1));
    EXPECT_FALSE(plain(1, 0));  // elided
    EXPECT_FALSE(plain(2, 0));  // two lines
    EXPECT_TRUE(plain(3, 0));  // nothing to write
    EXPECT_FALSE(plain(0, 0, QStyle::State_HasFocus));
}

}  // namespace

namespace {

// The glyphs of a laid-out cell text from left to right.
std::vector<quint32> glyphs_left_to_right(const QTextLayout& layout) {
    std::vector<std::pair<double, quint32>> placed;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (qsizetype g = 0; g < run.glyphIndexes().size(); ++g)
            placed.emplace_back(run.positions()[g].x(), run.glyphIndexes()[g]);
    std::sort(placed.begin(), placed.end());
    std::vector<quint32> out;
    for (const auto& p : placed) out.push_back(p.second);
    return out;
}

// A figure with its minus or percent reads in a right-to-left cell as in a
// left-to-right one ("-0.5", never "0.5-"); a Persian text keeps its direction.
TEST(platform_ui_grid_plain_cells, a_signed_figure_is_one_left_to_right_run_in_a_right_to_left_cell) {
    plain_cell_texts texts;
    QStyleOptionViewItem o;
    o.font = QApplication::font();
    o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    for (const QString& figure : {QStringLiteral("-0.5"), QStringLiteral("-1,234.25"), QStringLiteral("15.3%")}) {
        o.text = figure;
        o.direction = Qt::RightToLeft;
        const QTextLayout* in_rtl = texts.line(o, 400);
        o.direction = Qt::LeftToRight;
        const QTextLayout* in_ltr = texts.line(o, 400);
        ASSERT_TRUE(in_rtl && in_ltr) << figure.toStdString();
        EXPECT_EQ(glyphs_left_to_right(*in_rtl), glyphs_left_to_right(*in_ltr)) << figure.toStdString();
    }
    o.text = persian;
    o.direction = Qt::RightToLeft;
    const QTextLayout* words = texts.line(o, 400);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->textOption().textDirection(), Qt::RightToLeft);
}

}  // namespace
