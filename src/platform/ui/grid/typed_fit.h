// What may be typed into a cell of a stored column: the stored table and the rule a value fits.
#pragma once

#include "platform/ui/entry_check.h"
#include "platform/ui/grid/grid_columns.h"

#include <QString>
#include <map>

class QLineEdit;

// The table a grid's rows are stored in, so that a typed cell is checked
// against its column's declared type and size when the grid takes it: a
// text too long or a number too large for its column is refused at once
// with the one notice of both back ends, before any save. A window names it
// through the grid (item_grid.h):
//
//     ui::set_stored_table(*grid, kind.lines);                      // fields are columns
//     ui::set_stored_table(*grid, QStringLiteral("stock_book_radif"),
//                          {{QStringLiteral("stock_code"), QStringLiteral("stock")}});
//
// A field that names no declared column of the table is not checked.
namespace ui {

struct stored_table {
    QString table;                          // empty: the grid's rows are checked by no table
    std::map<QString, QString> columns;     // grid field -> stored column, where they differ

    // The stored column of a grid field: its own name unless renamed.
    QString column_of(const QString& field) const {
        const auto it = columns.find(field);
        return it == columns.end() ? field : it->second;
    }
};

// The refusal of `text` typed into the cell of grid column `column` of a
// grid stored in `stored`; empty when it fits or when there is no table.
QString typed_fit_refusal(const stored_table& stored, const grid_column& column, const QString& text);

// The one rule for figures typed into a declared numeric column, a box's or
// a grid cell's: it takes the column's largest value with all its places,
// its sign and its grouping, and cuts nothing; a longer entry is refused
// with the notice of a value too large for its column (db::size_refusal),
// never shortened to a value that was not typed. A cell of such a column
// in a grid of a stored table keeps no typing limit of its own, and so does
// a digit cell (digits_only) of a whole-number column: it takes the type's
// largest value and refuses a larger one with the same notice.
bool typed_by_column_type(const stored_table& stored, const grid_column& column);
// The box's figures stored in `table`.`column` (a numeric or whole-number
// column): no typing limit, and the column's check run as the box is left
// and before a save reads it (entries_pass), with `notice`.
void take_column_figures(QLineEdit* box, const QString& table, const QString& column, entry_check::notice_of notice);

}  // namespace ui
