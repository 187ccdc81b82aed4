#pragma once

#include <QString>
#include <map>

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

}  // namespace ui
