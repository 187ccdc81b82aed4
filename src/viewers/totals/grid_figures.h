#pragma once

// Figures in a grid's text cells, exact: a cell written here shows its
// figure through a picture and keeps the exact figure beside the text, so
// that reading it back loses no place the picture rounded away; a cell the
// user has typed into since is read from its text.
//
//     totals::set_figure(grid, row, amount, db::decimal::from_text(u"111111.03"), totals::pictures::addition);
//     grid.cell(row, amount);                   // "111,111"
//     totals::figure_at(grid, row, amount);     // 111111.03

#include "platform/db/decimal.h"

#include <QString>

namespace ui {
class item_grid;
}

namespace viewers::totals {

void set_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure, const QString& picture);
// Keeps `figure` beside the cell's present text, the text unchanged.
void keep_figure(ui::item_grid& grid, int row, int column, const db::decimal& figure);
db::decimal figure_at(const ui::item_grid& grid, int row, int column);

}  // namespace viewers::totals
