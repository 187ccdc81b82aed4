#pragma once

#include "platform/report/layout.h"
#include "production/reporting/list_layout.h"

#include <QString>
#include <vector>

// The printed lists of the garment report windows, each written as one row
// of a table: its window and grid, its title, where its parts stand and its
// columns. Every such list prints the rows its grid shows, in the grid's
// order, under the window's dates, with a page total and a running total
// under its summed columns.
//
//   const garment::layout_row row{"tolid_cloth_x_list1_rep", "tolid_cloth_x_list", 0, 0, "title",
//                                 9900, 2775, 315, 1140, 7495, 9330, 1750, 270,
//                                 {{"part", "كد محصول", 5335, 1630, "", 'c', false}, ...}};
//   garment::register_layout_row(row);
namespace garment {

// A printed column: field, heading, left, width, format (empty: none),
// alignment (c: centred, r: right, l: left), summed.
struct printed_column {
    const char* field;
    const char* caption;
    int x, width;
    const char* format;
    char align;
    bool summed;
};

// One layout: its window and tab, its titles and where its parts stand.
struct layout_row {
    const char* name;
    const char* form;
    int tab;  // the tab and the grid whose rows it prints
    int grid;
    const char* title;
    int width, header, detail, footer;
    int date_x;
    int radif_x;
    int total_caption_x;
    int page_y;
    std::vector<printed_column> columns;  // right to left, the row number left out
    const char* file = nullptr;  // the layout file's name where it is not the layout's
    const char* preview = nullptr;  // the preview window's caption; none: the layout's own
    // Where the date boxes stand, one under the other, 1411 wide with the
    // dates right-aligned; 0: the list's own places.
    int date_y1 = 0, date_y2 = 0;
    // The blanks between ": " and the words of the date captions.
    int date_blanks = 1;
};

// The built-in layout of a row with `columns` (the row's own when empty).
report::layout row_layout(const layout_row& r, const std::vector<printed_column>& columns = {});

// Registers the row's built-in layout (`columns`, as above) and its print
// button's builder: the window's mdate1 and mdate2 print in MDATE1 and MDATE2.
void register_layout_row(const layout_row& r, const std::vector<printed_column>& columns = {});

// Registers a printed list laid out by its own rules as the layout of the
// window's grid, with the same dates.
void register_list_print(const QString& form, int grid, const production_reports::list_print& list,
                         const QString& file = {}, const QString& preview = {});

}  // namespace garment
