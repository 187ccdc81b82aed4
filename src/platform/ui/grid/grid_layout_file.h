// The grid's layout file: per-user widths, order and hidden columns, named after the window.
#pragma once

#include "platform/ui/grid/grid_columns.h"

#include <QString>
#include <functional>

class QTableView;

namespace ui {

// A layout is a line a column, in the column's order: its field, its width
// in twips and 1 when it is hidden; the columns it does not name keep theirs.
class grid_layout_file {
public:
    grid_layout_file(QTableView& view, const column_list& columns) : view_(view), columns_(columns) {}

    QString text() const;
    // False when the text is no layout of this format.
    bool apply(const QString& text);
    // Forced to the disk, as the user's own layout is.
    bool save(const QString& path) const;
    bool load(const QString& path);
    // A design layout, written without forcing it to the disk
    // (write_design_layout).
    static bool write_design(const QString& text, const QString& path);

private:
    QTableView& view_;
    const column_list& columns_;
};

// The layout file of a window's grid: the window's name, then for every grid
// after the first its number less one, then ".grd" (SSDBGrid1 "w.grd",
// SSDBGrid2 "w1.grd" ...).
QString grid_layout_file_name(const QString& form_name, int grid_number);
// That file in the user's layout folder; empty while there is no folder.
QString grid_layout_path(const QString& form_name, int grid_number);
// The user's layout folder comes from the login state above the platform:
// the program sets this hook at start. Without one there is no folder.
void set_layout_folder_hook(std::function<QString()> hook);
// The number of a grid named SSDBGrid<n> (any letter case), 0 otherwise.
int grid_number_of(const QString& grid_name);

// Whether a grid's layout file is still to be written: there is a layout
// folder and no such file in it (grid number 0: the grid keeps none).
bool grid_layout_file_missing(const QString& form_name, int grid_number);

// A layout file is a line a column: a grid of a few hundred columns takes a
// few tens of kilobytes. A file past this size is no layout (it is never
// read, so it cannot hold a window's opening up).
constexpr qint64 largest_layout_file = 1024 * 1024;
inline const QString layout_file_too_large_notice =
    QStringLiteral(" فايل تنظيم ستونهاي جدول بيش از اندازه بزرگ است و خوانده نشد ستونها به شكل پيش فرض نمايش داده ميشوند ");

}  // namespace ui
