#include "item_view_fixture.h"
#include "support/grid_room.h"

#include <QHeaderView>
#include <QTabBar>

namespace item_views_test {
namespace {

class item_view_sizes : public item_view_window {};

// An item of each kind of the cartable, pending for B.
struct sized_item {
    int kind;
    qint64 number;
    const char* status = "";
};

// Every item view, opened from the pending list, shows at its own size four
// whole rows of each grid of each of its pages (the lower strips' too) with
// the grid's first columns, nothing cut off or lying over a grid.
TEST_F(item_view_sizes, each_item_view_shows_four_whole_rows_of_its_grids_on_every_page) {
    const std::vector<sized_item> items{{1, 12}, {2, 13}, {3, 14, "2"}, {4, 15}, {5, 16}, {6, 17}, {10, 18}, {12, 19}};
    qint64 serial = 40;
    for (const sized_item& item : items) {
        SCOPED_TRACE(item.kind);
        unload_all_forms();
        db().exec(QStringLiteral("DELETE FROM dabir_inbox"));
        inbox(serial++, item.kind, item.number, QStringLiteral("X"), QString::fromLatin1(item.status));
        int pages_seen = 0;
        in_view = [&](item_view& v) {
            QTabBar* tabs = v.SSTab1->tabBar();
            for (int page = 0; page < tabs->count(); ++page) {
                SCOPED_TRACE(page);
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
                QApplication::processEvents();
                ++pages_seen;
                std::vector<const QWidget*> grids;
                for (ui::item_grid* g : v.findChildren<ui::item_grid*>()) {
                    if (!g->isVisible())
                        continue;
                    grids.push_back(g);
                    const int row = g->verticalHeader()->defaultSectionSize();
                    EXPECT_GE(test_support::shown_rect(g->viewport(), &v).height() / row, 4)
                        << g->objectName().toStdString();
                    int first_columns = 0;
                    for (int c = 0; c < g->columnCount() && first_columns < 2; ++c) {
                        if (g->isColumnHidden(c))
                            continue;
                        ++first_columns;
                        EXPECT_TRUE(test_support::column_shown(*g, c, &v)) << g->objectName().toStdString() << " " << c;
                    }
                }
                EXPECT_EQ(test_support::cut_or_over(&v, grids, &v).join(QStringLiteral(", ")).toStdString(), "");
            }
        };
        open_pending();
        EXPECT_GT(pages_seen, 0);
    }
}

}  // namespace

}  // namespace item_views_test
