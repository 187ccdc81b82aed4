#include "proforma/proforma_fixture.h"

#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "support/grid_room.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid a user reads in a viewer: on the page of `tabs` numbered `page`
// (no tabs: the page the viewer opens on), with its main columns.
struct read_grid {
    const char* name;
    std::vector<const char*> columns;
    const char* tabs = nullptr;
    int page = 0;
};

// A viewer as a link button opens it into the main window's area.
struct sized_viewer {
    const char* form;
    double startup::records_to_show::*entry;
    std::vector<read_grid> grids;
};

const std::vector<sized_viewer>& sized_viewers() {
    using r = startup::records_to_show;
    const std::vector<const char*> stock_lines{"part", "part_name", "quantity"};
    const std::vector<const char*> priced_lines{"part", "part_name", "quantity", "fee", "amount"};
    // Lines whose designed columns are the widest: the amount lies past the
    // window's width.
    const std::vector<const char*> wide_lines{"part", "part_name", "quantity", "fee"};
    const std::vector<const char*> request_lines{"part", "part_name", "quantity", "quantity_ok"};
    const std::vector<const char*> invoices{"number", "amount"};
    static const std::vector<sized_viewer> all{
        {"stock_resid_view", &r::resid_to_show, {{"SSDBGRID1", stock_lines}}},
        {"stock_haval_view", &r::haval_to_show, {{"SSDBGRID1", stock_lines}}},
        {"sale_sanad_view", &r::sale_sanad_to_show, {{"SSDBGRID1", priced_lines}}},
        {"sale_return_view", &r::sale_sanad_to_show, {{"SSDBGRID1", wide_lines}}},
        {"kharid_sanad_view", &r::kharid_sanad_to_show, {{"SSDBGRID1", priced_lines}}},
        {"kharid_return_view", &r::kharid_sanad_to_show, {{"SSDBGRID1", priced_lines}}},
        {"sale_sanad_pish_view", &r::pish_sanad_to_show, {{"SSDBGRID1", wide_lines}}},
        {"sale_request_view", &r::sale_request_to_show, {{"SSDBGRID1", wide_lines}}},
        {"stock_request_view", &r::stock_request_to_show, {{"SSDBGRID1", request_lines}}},
        {"kharid_request_view", &r::kharid_request_to_show, {{"SSDBGRID1", request_lines}}},
        {"hasab_sanad_view", &r::hasab_sanad_to_show, {{"SSDBGRID1", {"COL1", "COL6", "COL7", "COL8"}}}},
        {"nagad_sanad_res_nagad_view", &r::res_nagad_to_show,
         {{"SSDBGrid4", invoices, "SSTab2", 1}, {"SSDBGrid5", invoices, "SSTab2", 1}}},
        {"nagad_sanad_pay_nagad_view", &r::pay_nagad_to_show,
         {{"SSDBGrid4", invoices, "SSTab2", 1}, {"SSDBGrid5", invoices, "SSTab2", 1}}},
        {"nagad_sanad_res_check_view", &r::res_check_to_show,
         {{"SSDBGrid1", {"CHECK_NUMBER", "RASEAD_DATE", "MONEY"}},
          {"SSDBGrid4", invoices, "SSTab2", 1},
          {"SSDBGrid5", invoices, "SSTab2", 1}}},
        {"nagad_sanad_pay_check_view", &r::pay_check_to_show,
         {{"SSDBGrid4", invoices, "SSTab2", 2}, {"SSDBGrid5", invoices, "SSTab2", 2}}},
    };
    return all;
}

class viewer_sizes_test : public proforma_test {
protected:
    // The user clicks the tab of page `page` of the viewer's tabs `name`.
    static void click_page(QWidget* viewer, const char* name, int page) {
        auto* tabs = viewer->findChild<QTabWidget*>(QString::fromLatin1(name));
        ASSERT_NE(tabs, nullptr) << name;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
        QApplication::processEvents();
    }
};

// Every viewer opens at its own size with four whole rows of each of its
// line grids and their main columns on screen, no control cut off or lying
// over a grid; a taller window gives the grid most of the height it gains.
TEST_F(viewer_sizes_test, each_viewer_opens_with_four_whole_rows_of_its_line_grids_and_their_main_columns) {
    for (const sized_viewer& v : sized_viewers()) {
        const QString form = QString::fromLatin1(v.form);
        SCOPED_TRACE(v.form);
        startup::to_show().*v.entry = 9999;  // no such document: the screen stands as it opens
        startup::show_form(form);
        QWidget* viewer = startup::loaded_form(form);
        ASSERT_NE(viewer, nullptr);
        activate(viewer);
        QApplication::processEvents();
        QWidget* top = window.get();
        auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
        ASSERT_NE(sub, nullptr);
        for (const read_grid& read : v.grids) {
            SCOPED_TRACE(read.name);
            if (read.tabs)
                click_page(viewer, read.tabs, read.page);
            auto* g = viewer->findChild<ui::item_grid*>(QString::fromLatin1(read.name));
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(g->isVisible());
            const int row = g->verticalHeader()->defaultSectionSize();
            EXPECT_GE(test_support::shown_rect(g->viewport(), top).height() / row, 4);
            for (const char* c : read.columns)
                EXPECT_TRUE(test_support::column_shown(*g, g->column_of(QString::fromLatin1(c)), top)) << c;
            EXPECT_EQ(test_support::cut_or_over(viewer, {g}, top).join(QStringLiteral(", ")).toStdString(), "");

            // Taller by a hundred pixels: the grid takes its share of them.
            const int before = g->height();
            const QSize was = sub->size();
            window->resize(window->width(), window->height() + 100);
            sub->resize(sub->width(), sub->height() + 100);
            QApplication::processEvents();
            EXPECT_GE(g->height(), before + 100 / static_cast<int>(v.grids.size() > 1 ? 3 : 2));
            sub->resize(was);
            window->resize(window->width(), window->height() - 100);
            QApplication::processEvents();
        }
        startup::unload_form(viewer);
        QApplication::processEvents();
    }
}

}  // namespace
