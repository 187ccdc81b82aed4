#pragma once

// How a result grid's rows are made from the rows read: the kit's own part,
// no report form includes it. A row shaper holds copies of what it needs
// of the grid and its declaration, so it may shape in another thread than
// the window's; what only the window may do (the cells' handles, their
// colours) comes out as marks the window puts on the rows it takes in.

#include "platform/db/packed_row.h"
#include "platform/db/row_set.h"
#include "platform/ui/report/result_grids.h"

#include <QString>
#include <vector>

namespace ui {
class item_grid;
}

namespace ui::report_kit {

// An exact decimal sum of texts, added one at a time: the texts that do not
// read as a number count as 0.
class decimal_total {
public:
    void add(const QString& text);
    QString text() const;

private:
    __int128 units_ = 0;
    int scale_ = 0;
};

// Rows shaped for a grid, in the grid's order.
struct grid_part {
    std::vector<db::packed_row> cells;  // the grid's texts, a cell per column
    std::vector<db::packed_row> kept;   // each row as read, for the print
    enum class mark_kind { printed_value, red_row, blue_cell, red_cell };
    struct mark {
        int row;  // in the part
        int column;
        mark_kind kind;
        QString value;  // the printed value
    };
    std::vector<mark> marks;
    int size() const { return static_cast<int>(cells.size()); }
};

// Puts a part's marks on its rows, the part's first row being `first_row`
// of the grid.
void put_marks(item_grid& grid, int first_row, const std::vector<grid_part::mark>& marks);

class row_shaper {
public:
    // For the rows of `rows`'s fields shown in `grid` as `spec` declares.
    row_shaper(const grid_spec& spec, const item_grid& grid, const db::row_set& rows);
    // The row into `part`, its totals' figures added.
    void shape(const QVariantList& row, grid_part& part);
    // The texts of the totals, in the declaration's order, summed so far.
    std::vector<QString> sums() const;

private:
    struct cell_rule {
        int source = -1;
        bool blank = false;
        bool trim = false;
        QString format;
    };
    std::vector<cell_rule> cells_;
    int red_ = -1;
    int signed_source_ = -1;
    int signed_cell_ = -1;
    std::vector<int> summed_;  // a total's field in the rows, -1 when absent
    std::vector<decimal_total> totals_;
    // The texts of the row being shaped by its fields, each made once for
    // its cell, its printed value and its total.
    std::vector<QString> texts_;
    std::vector<char> made_;
};

}  // namespace ui::report_kit
