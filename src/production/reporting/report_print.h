#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace tools {
class report_frame;
}
namespace ui {
class report_form;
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

// Builds and previews the layout for a form now (what the builder does); a
// layout or database failure goes to the error report.
void print_report_form(const report_print& print, const ui::report_form& form);

}  // namespace production_reports
