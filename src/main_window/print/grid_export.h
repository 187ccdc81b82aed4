#pragma once

#include "platform/db/xml_rowset.h"
#include "platform/report/render.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class item_grid;
}

// What the export box writes of a form's grid: a spreadsheet of the rows as
// the grid shows them, and the rows with every field in the XML rowset form
// the transfers between installations use.
namespace main_window::print {

// The shown columns in the sheet's order: the grid's first shown column
// first (the rightmost of a right-to-left grid, whose sheet is then right
// to left too, its A on the right), hidden columns left out.
std::vector<int> sheet_columns(const ui::item_grid& grid);

// The heading's note of a column written as text because a figure of it has
// more than the 15 significant digits a spreadsheet's number holds.
inline const QString wide_column_note = QStringLiteral(
    "بعضي ارقام اين ستون بيش از 15 رقم معنادار دارند ، براي حفظ همه ارقام كل ستون به صورت متن نوشته شده است");

// Writes an .xlsx workbook of one sheet: row 1 the captions of the shown
// columns, then one row per shown grid row with the cells as the grid shows
// them. A column is of one kind, so that a sum over it is never partial: a
// column of figures (a number field of the grid's source rows, or without a
// type a column whose every cell reads whole as a number, none with a
// leading zero that makes it a code) gives number cells, with its field's
// scale or its texts' decimals as their format and a grouped figure's
// grouping, when every figure has at most 15 significant digits; otherwise
// text cells exactly as shown, the heading's note saying why. A figure
// shown in exponent form is written as its plain value. A cell of nothing
// but line breaks is empty. The whole file or none: it is written under
// a temporary name and renamed over `path` only when complete. `progress`,
// when given, is told the rows written so far; a false answer cancels.
enum class workbook_result { written, cancelled, failed };
workbook_result write_grid_workbook(const ui::item_grid& grid, const QString& path,
                                    const report::progress_function& progress = {});

// The rows behind the grid: its source rows whole, every field typed, when
// the window gave them; otherwise every column of the grid (hidden ones too)
// as a text field, one row per grid row, in the grid's order.
db::xml_rowset grid_rowset(const ui::item_grid& grid);

}  // namespace main_window::print
