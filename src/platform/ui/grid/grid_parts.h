#pragma once

// The grid kit's own parts, each made in a file of its own; only the grid
// itself puts them together (windows use item_grid alone).

class QAbstractItemDelegate;
class QHeaderView;

namespace ui {

class item_grid;

namespace grid_parts {

// The cell editor: the column's line box or drop-down, the Enter rule and
// the grid's checks on what is typed (grid_delegate.cpp).
QAbstractItemDelegate* cell_delegate(item_grid* grid);
// The column header with its captioned groups of columns, and the row
// header of record selectors (grid_headers.cpp).
QHeaderView* column_header(item_grid* grid);
QHeaderView* row_header(item_grid* grid);

}  // namespace grid_parts

}  // namespace ui
