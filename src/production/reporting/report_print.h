#pragma once

#include "platform/report/layout_file.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace tools {
class report_frame;
}
namespace ui {
class report_form;
struct report_declaration;
}

namespace production_reports {

// The print layout of a report form: when the print button picks `layout`
// for the form, the rows its grid shows print through the report frame,
// with the page-header fields filled from the form's filters.
struct report_print {
    QString layout;      // e.g. "tolid_CARBAR_CONTROL_REP"; its file is the name with ".rpx"
    QString report_id;   // the title key: the form's name
    int grid = 0;        // the grid whose rows print
    // Page-header field <- the form's filter control (its text as it stands).
    std::vector<std::pair<QString, QString>> header;
    // Numeric detail fields whose format follows each row's value.
    QStringList per_record;
    // What a layout adds of its own to the frame before printing.
    std::function<void(tools::report_frame&, const ui::report_form&)> extra;
    // The grid that must hold rows for anything to print; -1: `grid`.
    int rows_grid = -1;
    // The layout file's name where it is not the layout's.
    QString file{};
    // Prints the rows of the last calculation as the database gave them, all
    // fields, rather than the grid's shown (grouped, blanked) cells, so that
    // the page totals add the figures themselves.
    bool database_rows = false;
    // The title box prints the layout's own text rather than the report
    // title kept for `report_id`.
    bool built_in_title = false;
    // The preview window's caption; empty: the layout's own.
    QString preview_caption{};
};

// Registers the layout's builder with the print dispatch.
void register_report_print(report_print print);
// The same for a layout the program carries: `build` is also registered as
// the built-in layout of that name, written out as its file at first use.
//
//     register_report_print({waste_rep, waste_form, 0, range_header(), {"quantity"}, {}}, standard_waste_layout);
void register_report_print(report_print print, report::layout_builder build);

// The window `name`: a report form of what `declare` gives, opened as a child
// of the main window.
//
//     register_report_form(waste_form, standard_waste_declaration);
void register_report_form(const QString& name, std::function<ui::report_declaration()> declare);

// The page header's date fields MDATE1 and MDATE2 from the range's boxes
// mdate1 and mdate2, as most report prints fill them.
std::vector<std::pair<QString, QString>> range_header();

// What a print's `extra` often does: the fiscal year before its caption in
// `daftar` ("1403سال مالي "), as the lists over products print it.
void print_year_before_caption(tools::report_frame& frame);

// Builds and previews the layout for a form now (what the builder does); a
// layout or database failure goes to the error report.
void print_report_form(const report_print& print, const ui::report_form& form);

}  // namespace production_reports
