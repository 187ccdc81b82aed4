#pragma once

#include "platform/ui/entry_check.h"

#include <QString>
#include <map>

class QLineEdit;

// The table a grid's rows are stored in, so that a typed cell is checked
// against its column's declared type and size when the grid takes it: a
// text too long or a number too large for its column is refused at once
// with the one notice of both back ends, before any save.
//
//     ui::set_stored_table(*grid, kind.lines);                      // fields are columns
//     ui::set_stored_table(*grid, QStringLiteral("stock_book_radif"),
//                          {{QStringLiteral("stock_code"), QStringLiteral("stock")}});
//
// A field that names no declared column of the table is not checked.
namespace ui {

class item_grid;

void set_stored_table(item_grid& grid, const QString& table, const std::map<QString, QString>& columns = {});

// The refusal of `text` typed into the grid's cell column `column`; empty
// when it fits or when the grid names no stored table.
QString typed_cell_refusal(const item_grid& grid, int column, const QString& text);

// The one rule for figures typed into a declared numeric column, a box's or
// a grid cell's: it takes the column's largest value with all its places,
// its sign and its grouping, and cuts nothing; a longer entry is refused
// with the notice of a value too large for its column (db::size_refusal),
// never shortened to a value that was not typed. A cell of such a column
// in a grid of a stored table keeps no typing limit of its own, and so does
// a digit cell (digits_only) of a whole-number column: it takes the type's
// largest value and refuses a larger one with the same notice.
bool typed_by_column_type(const item_grid& grid, int column);
// The box's figures stored in `table`.`column` (a numeric or whole-number
// column): no typing limit, and the column's check run as the box is left
// and before a save reads it (entries_pass), with `notice`.
void take_column_figures(QLineEdit* box, const QString& table, const QString& column, entry_check::notice_of notice);

}  // namespace ui
