#pragma once

#include "platform/report/layout.h"
#include "platform/report/layout_file.h"
#include "platform/report/page_settings.h"
#include "platform/report/page_spool.h"
#include "platform/report/render.h"
#include "platform/report/row_table.h"

#include <QSize>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace db {
class connection;
}

namespace report {
class preview_window;
}

// The frame every report layout shares: the company's header lines and logo,
// the report's title, the fiscal year, the print date and the filters in the
// page header; a row number on each detail row; the page number below. A
// report builds or loads its layout with the frame's controls (the built-in
// "report_frame_rep" holds them) and prints through the frame's run hooks.
//
//   auto r = tools::open_framed_report(db::shared(), "tolid_book_rep", "tolid_book");
//   r.frame.set_filter("MDATE1", mdate1->text());
//   r.frame.format_per_record({"amount"});
//   tools::show_preview(r.render(report::row_table::from(model)));
namespace tools {

// What the frame prints in the page header.
struct frame_values {
    QString header1;     // company_name1 .. company_name3
    QString header2;
    QString header3;
    QString logo_path;   // Image1; no picture when empty or not an existing file
    QString fiscal_year; // daftar: " سال مالي " and the year
    QString title;       // Label11: " گزارش " and the company's title; empty when it keeps none
    QString print_date;  // date_time; empty when the page set-up leaves the date out
};

// The values of the active company: the login state's header lines, logo
// and fiscal year, its title of `report_id`, and the print date unless the
// current page set-up leaves it out (run setup_report first).
frame_values frame_values_for(db::connection& conn, const QString& report_id);

// A filter caption's text: the text trimmed, or `fallback` when that is empty.
QString filter_text(const QString& text, const QString& fallback = {});

class report_frame {
public:
    explicit report_frame(frame_values values = {});

    const frame_values& values() const { return values_; }
    // A filter field of the page header and the text it prints; a field the
    // layout does not have is left out.
    void set_filter(const QString& control, const QString& text);
    // Detail fields whose format follows each row's value: "###,###" for a
    // whole number, `fractions` otherwise. Each call adds its fields.
    void format_per_record(const QStringList& controls, const QString& fractions = QStringLiteral("###,###.##"));
    // The title box keeps the layout's own text.
    void keep_layout_title() { keep_title_ = true; }

    // Writes the header values and filters into a layout (what the hooks do
    // at the start of each run, on the run's own copy).
    void fill_header(report::layout& l) const;

    // The frame's hooks around the report's own ones: at the start the header
    // is filled, then `own.report_start` runs; before a detail row the
    // per-record formats are set, `own.before_section` runs, and a row still
    // shown gets the next row number. Every run numbers from 1 again.
    report::run_hooks hooks(report::run_hooks own = {}) const;

private:
    frame_values values_;
    std::map<QString, QString> filters_;  // control name -> text
    std::vector<std::pair<QString, QString>> per_record_;  // control, format of a fraction
    bool keep_title_ = false;
};

// The preview window's size in twips for a zoom percentage: the standard
// size, grown by the percentage.
QSize preview_size_twips(int zoom_percent);

// The page a layout prints on: `page` as set up, except that a layout wider
// than the general set-up's page prints on it turned to landscape, and on an
// A3 paper turned where the landscape page would shrink its text below a
// readable size (a report's own set-up, `own_setup`, is kept as it is).
report::page_settings page_for_layout(report::page_settings page, const report::layout& l, bool own_setup);

// One print of a report through the frame: its layout as set up, its page,
// and the frame with the company's values.
struct framed_report {
    report::layout layout;
    report::page_settings page;
    report_frame frame;
    QString preview_caption;  // the preview window's caption; empty: the layout's own (preview_caption_of)

    report::rendered_document render(const report::row_table& rows, report::run_hooks own = {}) const;
    // The pages spooled (report::spool_report) with a progress bar and its
    // cancel button over `parent`; empty when cancelled.
    std::optional<report::page_spool> spool_with_progress(const report::row_table& rows, report::run_hooks own = {},
                                                          QWidget* parent = nullptr) const;
};

// The layout file `layout_name` of `folder` (the built-in layout is written
// there first when the file is missing). A file that cannot be read (a wrong
// value, an empty or cut-off file) gives a notice naming the file and the
// line, and the built-in layout prints instead; without a built-in layout it
// throws report::layout_error.
report::layout open_report_layout(const QString& folder, const QString& layout_name,
                                  const QString& built_in_folder = report::built_in_layout_folder());

// The notice of a layout that cannot print at all (no readable file and no
// built-in layout): the file, the line and the fault.
void tell_layout_error(const report::layout_error& e);

// The layout file `layout_name` from the print-layout folder through
// open_report_layout, set up by setup_report, with the frame values of
// `report_id`. Throws report::layout_error (when not even the built-in layout
// can print) and db::db_exception.
framed_report open_framed_report(db::connection& conn, const QString& layout_name, const QString& report_id);
framed_report open_framed_report(db::connection& conn, const QString& layout_name, const QString& report_id,
                                 const QString& folder, const QString& built_in_folder);

// A report that always prints with its built-in layout: the layout file is
// written when missing, for the layout designer, and an existing one is not
// read back. Set up and framed as open_framed_report does.
framed_report open_built_in_report(db::connection& conn, const QString& layout_name, const QString& report_id);

// The preview child window of a rendered report in the main window's area,
// at the top left corner with the size of preview_size_twips; returned
// shown. Without an area it is a window of its own.
report::preview_window* show_preview(report::rendered_document doc, const QString& caption = {});
report::preview_window* show_preview(report::page_spool pages, const QString& caption = {});

// A report's print from its rows: laid out page by page into a spool with a
// progress bar over `parent` (memory stays that of a page however long the
// report), then its preview (show_preview). Null when the user cancelled:
// nothing shows.
report::preview_window* show_report(const framed_report& r, const report::row_table& rows,
                                    report::run_hooks own = {}, QWidget* parent = nullptr);

}  // namespace tools
