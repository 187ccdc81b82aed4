#pragma once

#include "platform/report/layout.h"

#include <QString>
#include <initializer_list>
#include <vector>

// The printed list shared by the production report windows: the company's
// header lines, the logo, the title box, the fiscal year and the print date
// (and, when the list has them, the from and to dates) over a heading row;
// one numbered detail row per result row; a "جمع صفحه" and a "جمع گزارش" row
// under the totalled columns and the page number block in the page footer.
namespace production_reports {

// A column: its heading, its detail cell and whether it is totalled.
struct list_column {
    QString field;    // the result column
    QString caption;  // the printed heading (and the grid's, where a window shares it)
    int x = 0;        // the printed cell, twips from the left of the print width
    int width = 1200;
    QString format;   // the printed cell's format
    bool left = false;    // printed left-aligned
    bool centred = false; // printed centred
    bool total = false;   // a page and a report total under it
    bool blank_total = false;  // an empty cell under it in the totals rows
    int total_x = -1;     // where the total cells stand when not under the cell
    int total_width = -1; // their width when not the cell's
    QString total_format; // the total cells' format; empty: "###,###.##"
    // A list of two lines a row: the column's second heading and detail
    // line (and its totals below the first line's, in their own format).
    // A column without one spans both lines.
    QString field2;
    QString caption2;
    QString format2;
    QString total_format2;
    bool left2 = false;  // the second line printed left-aligned
    // A list of three lines a row: the third heading and detail line.
    QString field3;
    QString caption3;
    QString format3;
    bool centred3 = false;
};

// Where the list's parts stand, in twips.
struct list_print {
    QString layout;
    std::vector<list_column> columns;  // right to left
    int print_width = 0;
    int header_height = 2715;
    // A heading line's height; a taller one wraps a caption wider than its cell.
    int heading_height = 285;
    int detail_height = 315;
    int company_x = 0, title_x = 0, logo_x = 425;
    bool with_dates = true;  // the from and to date boxes MDATE1 and MDATE2
    // Where the date boxes stand (0: near the right edge, clear of the
    // fiscal year and the print date at the left), one under the other.
    int date_x = 0, date_caption_x = 0;
    int date_y1 = 1800, date_y2 = 2100;
    int date_width = 1000;
    bool dates_right = false;  // the dates right-aligned in their boxes, else centred
    QString date1_caption = QStringLiteral(": از تاريخ");
    QString date2_caption = QStringLiteral(": تا تاريخ");
    int daftar_x = 540, date_time_x = 135;  // the fiscal year and the print date
    int daftar_y = 1800, date_time_y = 2100;
    QString title_text;      // the title box's text in the file; every print replaces it
    int radif_x = 0;
    int total_caption_x = 0, total_caption_width = 1005;
    int page_x = 0, page_y = 225;
    // Further filter boxes of the page header, each with its caption beside it.
    struct caption_box {
        QString name;     // the box the print fills
        QString caption;  // the caption's text
        int x = 0, y = 0, width = 1000;
        int caption_x = 0, caption_width = 850;
    };
    std::vector<caption_box> captions;
    bool report_totals = true;  // the "جمع گزارش" row under the "جمع صفحه" one
    QString page_total_caption = QStringLiteral("جمع صفحه");
    int footer_height = 765;
};

// A column of `field` headed `caption`, `width` wide at `x`, printed in
// `format` (plain text when empty), right-aligned and not totalled.
list_column column(const QString& field, const QString& caption, int x, int width, const QString& format = {});

// Totals the columns of `columns` whose field is one of `fields`.
void total_columns(std::vector<list_column>& columns, std::initializer_list<const char*> fields);

// A portrait list `width` twips wide: the company lines and the title
// centred, the fiscal year and the print date on the left.
list_print portrait_list(const QString& layout, int width);

// A list across a landscape page, 15075 twips wide: its frame's places.
list_print landscape_list(const QString& layout);

// The built-in layout of a list.
report::layout list_print_layout(const list_print& list);

// The page footer's "صفحه" n "از" m, in bold, "صفحه" standing at `x`.
std::vector<report::control> page_number_block(int x, int y);

// The layout without its page number block.
report::layout without_page_number(report::layout l);

}  // namespace production_reports
