#pragma once

// Pieces the document views build alike: the tabs under the line grid, the
// figure labels under it, the totals run when the focus leaves a grid, and
// the additions grid's row height for the user's zoom.
//
//     SSTab2 = viewers::lower_tabs(page);                  // under the line grid
//     sums.sum_amount = viewers::total_label(page, "SUM_AMOUNT");
//     page_layout->addLayout(viewers::totals_layout(page, {{sums.sum_amount, "جمع مبلغ"}}, sums.sum_quantity));
//     viewers::when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_sales_totals(); });
//     viewers::zoom_rows_on_activation(this, SSDBGrid3);

#include "platform/ui/whole.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QTabWidget;
class QWidget;

namespace ui {
class item_grid;
}

namespace viewers {

// The tabs under a document page's line grid: they wish for no more than
// their least height (which still shows four rows of their own grids), so
// that the line grid has the height the window has beyond the page's other
// parts.
QTabWidget* lower_tabs(QWidget* page);
// A figure under the lines: "0" until worked out, left-aligned, 1,800 twips wide.
QLabel* total_label(QWidget* parent, const char* name);
// The figures two to a row, each with its caption on its right; `quantity`
// stands beside the first row.
QGridLayout* totals_layout(QWidget* page, const std::vector<std::pair<QLabel*, const char*>>& rows, QLabel* quantity);
// Runs `run` whenever the focus goes from inside one of the grids to a
// widget outside it, while the owner is whole.
using ui::when_focus_leaves;
// At every activation of `frame` the rows of `grid` become 250 twips high at
// zoom 25 and 300 at 50 or 75; other zooms leave them.
void zoom_rows_on_activation(QWidget* frame, ui::item_grid* grid);

}  // namespace viewers
