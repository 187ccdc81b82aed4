/*
 * Drives the grid toolbar commands sum, sortup, sortdown and font by name against real grids in
 * MDI child windows, and checks what the user would see. Each test builds its grid through a
 * fixture helper that makes it the active, focused one, selects a column and then runs a command.
 * Forms raised by a command go to the fixture's answer callback, which keeps their label texts in
 * two lists that the tests compare or clear between steps. Sort results are read back from the
 * grid's cells, and the font test swaps the chooser for its own function.
 */
#include "main_window/commands.h"
#include "main_window/grid_tools.h"
#include "main_window/print/main_window_print.h"
#include "platform/ui/grid/item_grid.h"
#include "tools/tools_fixture.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QToolButton>

using namespace main_window;

namespace {

class grid_tools_test : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        print::register_main_window_print();
        // Sorts each form by its dynamic type: a sum form adds to sums, a message box to notices.
        // Other forms leave both lists unchanged.
        answer = [this](QWidget* form) {
            if (auto* box = dynamic_cast<startup::wait_sum*>(form))
                sums << box->label->text();
            if (auto* box = dynamic_cast<startup::msg_box*>(form))
                notices << box->label->text();
        };
    }
    void TearDown() override {
        // The chooser is set through a free function and outlives the test body. The font test's
        // lambda captures locals by reference, so it must be dropped here.
        set_font_chooser({});
        tools_test::TearDown();
    }
    // A child window with one focused grid of a name and an amount column.
    ui::item_grid* grid_in(const QString& window_name, const QStringList& amounts) {
        auto* w = new QWidget;
        w->setObjectName(window_name);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->show();
        area->setActiveSubWindow(sub);
        auto* grid = new ui::item_grid(w);
        grid->setObjectName(QStringLiteral("SSDBGrid1"));
        // The third column holds each row's starting index, so a test can tell after a sort which
        // row went where, even when amounts are equal.
        grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام")},
                           {QStringLiteral("amount"), QStringLiteral("مبلغ")},
                           {QStringLiteral("code"), {}, 0, 0, false, {}, true}});
        for (int i = 0; i < amounts.size(); ++i)
            grid->append_row({QStringLiteral("رديف %1").arg(i), amounts[i], QString::number(i)});
        grid->show();
        grid->setFocus();
        return grid;
    }
    // Stops at data_row_count, which leaves out the closing "*" line that rowCount includes.
    QStringList column(const ui::item_grid& grid, int c) const {
        QStringList out;
        for (int r = 0; r < grid.data_row_count(); ++r)
            out << grid.cell(r, c);
        return out;
    }
    QStringList sums, notices;
};

TEST_F(grid_tools_test, the_sum_of_the_selected_column_is_shown_as_grouped_with_one_or_two_decimals) {
    struct sum_case {
        QStringList cells;
        QString shown;
    };
    // Two decimals appear only when the second is needed: 3.75 stays, 1234 becomes 1,234.0. Blanks
    // inside a number are dropped, so " 1 2 " counts as 12 and 12 + 0 + 12 gives 24.0. Halves
    // round away from zero: -5.125 + 1 = -4.125 shows as -4.13.
    const std::vector<sum_case> cases = {
        {{"1.5", "2.25"}, "3.75"},
        {{"1000", "234"}, "1,234.0"},
        {{}, "0.0"},
        {{"1,234,567", "3"}, "1,234,570.0"},  // a grouped amount is its number
        {{"12abc", "abc", " 1 2 "}, "24.0"},  // the number at the start; none is 0
        {{"-5.125", "1"}, "-4.13"},
        {{"999999999999999999.99", "0.01"}, "1,000,000,000,000,000,000.0"},
    };
    for (const sum_case& c : cases) {
        sums.clear();
        ui::item_grid* grid = grid_in(QStringLiteral("tolid_book"), c.cells);
        grid->selectColumn(1);
        run_toolbar_command(QStringLiteral("sum"));
        EXPECT_EQ(sums, QStringList{c.shown}) << c.cells.join('|').toStdString();
        // The next case opens a window of the same name, so this one is closed first.
        area->closeAllSubWindows();
        settle();
    }
}

TEST_F(grid_tools_test, a_filter_s_hidden_rows_count_not_and_the_sum_button_tells_the_sum) {
    auto* sum = new QToolButton(window.get());
    sum->setObjectName(QStringLiteral("sum"));
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_book"), {"10", "20", "30"});
    // Hides the row holding 20, leaving 10 + 30 = 40.
    grid->setRowHidden(1, true);
    grid->selectColumn(1);
    run_toolbar_command(QStringLiteral("sum"));
    EXPECT_EQ(sums, QStringList{"40.0"});
    EXPECT_EQ(sum->toolTip(), QStringLiteral(" جمع ستون 40.0"));
}

TEST_F(grid_tools_test, without_a_selected_column_the_tools_ask_for_one_and_a_preview_is_left_alone) {
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_book"), {"10", "2"});
    grid->setCurrentCell(0, 1);  // a cell, not a column
    for (const char* tool : {"sum", "sortup", "sortdown"})
        run_toolbar_command(QString::fromLatin1(tool));
    // One notice for each of the three tools, and the rows keep their order.
    EXPECT_EQ(notices, QStringList(3, choose_column_notice));
    EXPECT_EQ(column(*grid, 1), (QStringList{"10", "2"}));

    notices.clear();
    // A column is selected this time, so the silence comes from the window's name and not from a
    // missing selection.
    ui::item_grid* report = grid_in(QStringLiteral("tolid_book_REP"), {"10", "2"});
    report->selectColumn(1);
    run_toolbar_command(QStringLiteral("sum"));
    run_toolbar_command(QStringLiteral("sortup"));
    EXPECT_TRUE(sums.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(column(*report, 1), (QStringList{"10", "2"}));
}

TEST_F(grid_tools_test, sorting_orders_whole_rows_by_value_and_keeps_the_new_row_line_last) {
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_book"), {"1,200", "30", "", "متن", "4.5", "30"});
    grid->selectColumn(1);
    run_toolbar_command(QStringLiteral("sortup"));
    // Empty sorts below numbers and text above them; 1,200 follows 30 because amounts compare by
    // value, not by characters.
    EXPECT_EQ(column(*grid, 1), (QStringList{"", "4.5", "30", "30", "1,200", "متن"}));
    EXPECT_EQ(column(*grid, 2), (QStringList{"2", "4", "1", "5", "0", "3"}));  // hidden cells go with their rows
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->verticalHeaderItem(6)->text(), QStringLiteral("*"));
    run_toolbar_command(QStringLiteral("sortdown"));
    // A second run must leave the order as it is, not flip it. The equal 30s stay as rows 1 and 5
    // in both directions, so descending is not a plain reversal of ascending.
    run_toolbar_command(QStringLiteral("sortdown"));
    EXPECT_EQ(column(*grid, 1), (QStringList{"متن", "1,200", "30", "30", "4.5", ""}));
    EXPECT_EQ(column(*grid, 2), (QStringList{"3", "0", "1", "5", "4", "2"}));
    // Another column replaces the order.
    grid->clearSelection();
    grid->selectColumn(0);
    run_toolbar_command(QStringLiteral("sortup"));
    EXPECT_EQ(column(*grid, 2), (QStringList{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(grid_tools_test, the_font_tool_gives_the_grid_the_chosen_font_and_a_cancel_changes_nothing) {
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_book"), {"1"});
    const QFont before = grid->font();
    // An empty optional stands for a cancelled dialog.
    set_font_chooser([](const QFont&) { return std::optional<QFont>(); });
    run_toolbar_command(QStringLiteral("font"));
    EXPECT_EQ(grid->font(), before);
    QFont wanted(QStringLiteral("Noto Sans Arabic"), 14);
    wanted.setBold(true);
    wanted.setStrikeOut(true);
    QFont offered;
    set_font_chooser([&](const QFont& last) {
        offered = last;
        return std::optional<QFont>(wanted);
    });
    run_toolbar_command(QStringLiteral("font"));
    EXPECT_EQ(grid->font().family(), wanted.family());
    EXPECT_EQ(grid->font().pointSize(), 14);
    EXPECT_TRUE(grid->font().bold());
    EXPECT_TRUE(grid->font().strikeOut());
    // This run overwrites offered with the font passed in, which must now be the one chosen in the
    // run before.
    run_toolbar_command(QStringLiteral("font"));
    EXPECT_EQ(offered.pointSize(), 14);  // the last choice is offered again
}

}  // namespace
