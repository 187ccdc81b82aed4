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

// The shown columns in the sheet's order, left to right: the grid's right-
// most shown column first (a right-to-left grid reads on in the sheet as it
// does on the screen), hidden columns left out.
std::vector<int> sheet_columns(const ui::item_grid& grid);

// Writes an .xlsx workbook of one sheet: row 1 the captions of the shown
// columns, then one row per shown grid row with the cells as the grid shows
// them. A column whose field the grid's source rows type keeps that type: a
// text or date field gives text cells, a number field number cells with its
// scale as their format. Without a type a cell that reads whole as a number
// is a number cell unless a leading zero makes it a code. A number of more
// than 15 digits stays text (exactly as shown); a grouped number keeps its
// grouping in the cell's format. The whole file or none: it is written under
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
