/*
 * Lays out small pages with the shared building blocks of the document views and checks where each
 * widget lands in its grid. The layout tests work on bare widgets, mostly in pairs of columns with
 * a caption before its box, and try more than one row length where the wrap depends on it. The
 * last test follows the text check through a change of focus, with recorded prompts in place of
 * real notices.
 */
#include "viewer_fixture.h"

#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "support/recorded_prompts.h"
#include "viewers/kit/document_view_parts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace viewers;

namespace {

class document_view_parts_test : public viewer_test {};

// Where `w` stands in `grid`: its row and column.
std::pair<int, int> place_of(QGridLayout* grid, QWidget* w) {
    // The values start at -1, so a widget that is not in the grid gives {-1, -1} and fails the
    // comparison instead of passing as the first cell.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    return {row, column};
}

TEST_F(document_view_parts_test, the_head_fills_its_rows_pair_by_pair_each_caption_before_its_box) {
    struct row_case {
        int per_row;
        std::vector<std::pair<int, int>> captions;  // where the first five captions stand
    };
    // Pair i stands in row i / per_row and column 2 * (i % per_row). The fourth pair, i = 3, wraps
    // to {1, 0} with three pairs to a row but stays at {0, 6} with four.
    const row_case cases[] = {{3, {{0, 0}, {0, 2}, {0, 4}, {1, 0}, {1, 2}}},
                              {4, {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {1, 0}}}};
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.per_row);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new QLabel(QStringLiteral("بالا"), &page));
        // The head adds its own grid to the given column, which is why the label placed before it
        // has to keep the first position.
        head_grid head(column, c.per_row);
        std::vector<std::pair<QLabel*, QLineEdit*>> pairs;
        for (int i = 0; i < 5; ++i) {
            pairs.emplace_back(new QLabel(&page), new QLineEdit(&page));
            head.add(pairs.back().first, pairs.back().second);
        }
        // The head stands under what the column held.
        ASSERT_EQ(column->count(), 2);
        auto* grid = qobject_cast<QGridLayout*>(column->itemAt(1)->layout());
        ASSERT_NE(grid, nullptr);
        for (int i = 0; i < 5; ++i) {
            const auto [row, at] = c.captions[static_cast<std::size_t>(i)];
            EXPECT_EQ(place_of(grid, pairs[static_cast<std::size_t>(i)].first), std::make_pair(row, at)) << i;
            // The box is always one column after its caption, in the same row, also where the
            // pairs have wrapped.
            EXPECT_EQ(place_of(grid, pairs[static_cast<std::size_t>(i)].second), std::make_pair(row, at + 1)) << i;
        }
    }
}

TEST_F(document_view_parts_test, the_totals_stand_per_row_with_the_quantity_beside_the_first_row) {
    struct totals_case {
        int per_row;
        std::pair<int, int> third;  // the third figure's place
        int quantity_column;
    };
    // The third figure, i = 2, falls in row 2 with one figure to a row and in row 1 with two. The
    // quantity takes the first column after the pairs: 2 * 1 = 2 or 2 * 2 = 4.
    const totals_case cases[] = {{1, {2, 1}, 2}, {2, {1, 1}, 4}};
    for (const totals_case& c : cases) {
        SCOPED_TRACE(c.per_row);
        QWidget page;
        QLabel* figures[3] = {total_label(&page, "a"), total_label(&page, "b"), total_label(&page, "c")};
        QLabel* quantity = total_label(&page, "sum_quantity");
        // The returned grid is not installed on the page, so nothing else would delete it; the
        // test owns it.
        std::unique_ptr<QGridLayout> grid(
            totals_layout(&page, {{figures[0], "اول"}, {figures[1], "دوم"}, {figures[2], "سوم"}}, quantity, c.per_row));
        EXPECT_EQ(place_of(grid.get(), figures[0]), std::make_pair(0, 1));
        EXPECT_EQ(place_of(grid.get(), figures[2]), c.third);
        EXPECT_EQ(place_of(grid.get(), quantity), std::make_pair(0, c.quantity_column));
        // The stretch lies in the column after the quantity, so spare width goes there and the
        // figures stay together.
        EXPECT_EQ(grid->columnStretch(c.quantity_column + 1), 1);
        EXPECT_EQ(figures[0]->text(), QStringLiteral("0"));
    }
}

TEST_F(document_view_parts_test, the_captioned_fields_stand_in_columns_their_captions_numbered_on) {
    QWidget page;
    auto* grid = new QGridLayout(&page);
    QLineEdit *first = nullptr, *second = nullptr, *third = nullptr;
    ui::date_box* date = nullptr;
    QLabel* captions[4] = {};
    // Each field writes its new widget through the pointer it is given: the third value for a line
    // edit, the fourth for a date box. The last argument is the number of the first caption, so
    // four captions run from mtakmil5 to mtakmil8.
    lay_captioned_fields(&page, grid,
                         {{"mfirst", QStringLiteral("اول"), &first},
                          {"mdate", QStringLiteral("تاريخ"), nullptr, &date},
                          {"msecond", QStringLiteral("دوم "), &second},
                          {"mthird", QStringLiteral("سوم"), &third}},
                         3, captions, 5);
    ASSERT_TRUE(first && date && second && third);
    EXPECT_EQ(date->objectName(), QStringLiteral("mdate"));
    EXPECT_EQ(second->objectName(), QStringLiteral("msecond"));
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_EQ(captions[0]->objectName(), QStringLiteral("mtakmil5"));
    EXPECT_EQ(captions[3]->objectName(), QStringLiteral("mtakmil8"));
    // The caption keeps its trailing blank; it is not trimmed on the way.
    EXPECT_EQ(captions[2]->text(), QStringLiteral("دوم "));
    // Three rows to a column pair: the fourth starts the second pair.
    EXPECT_EQ(place_of(grid, captions[2]), std::make_pair(2, 0));
    EXPECT_EQ(place_of(grid, second), std::make_pair(2, 1));
    EXPECT_EQ(place_of(grid, captions[3]), std::make_pair(0, 2));
    EXPECT_EQ(place_of(grid, third), std::make_pair(0, 3));
    // The boxes come before their captions in the window's order of making.
    const QList<QWidget*> made = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Compares the last box with the first caption, the closest two in that order.
    EXPECT_LT(made.indexOf(third), made.indexOf(captions[0]));
}

TEST_F(document_view_parts_test, a_refused_free_text_gives_its_notice_once_its_editing_ends) {
    // Declared before the page so that it outlives the box whose check uses its prompts.
    test_support::recorded_prompts seen;
    QWidget page;
    auto* box = new QLineEdit(&page);
    auto* other = new QLineEdit(&page);
    (new QVBoxLayout(&page))->addWidget(box);
    page.layout()->addWidget(other);
    check_free_text_when_left(box, seen.prompts());
    page.show();
    box->setText(QStringLiteral("شرح كالا"));
    // setText does not emit editingFinished, so the signal is sent by hand. The acceptable text
    // must give no notice.
    Q_EMIT box->editingFinished();
    EXPECT_TRUE(seen.short_notices.isEmpty());
    box->setText(QStringLiteral("delete from"));
    // If the focus really moves, the line edit ends its editing by itself, and the signal sent
    // below is a second one. The list must hold exactly one notice either way.
    other->setFocus();
    const bool focus_moved = other->hasFocus();  // where the platform gives the window the focus
    Q_EMIT box->editingFinished();
    ASSERT_EQ(seen.short_notices, QStringList{text_input::free_text_notice});
    // The focus is expected back in the box only after pending events have run, and only where the
    // window had the focus at all.
    QApplication::processEvents();
    if (focus_moved) {
        EXPECT_TRUE(box->hasFocus());
    }
}

}  // namespace
