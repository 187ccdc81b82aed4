#pragma once

#include <QString>
#include <cstdint>

namespace db {
class connection;
}

namespace startup {

// A report's page: orientation (1 portrait, 2 landscape), paper code (9 A4,
// 256 a custom size of height x width), margins, height and width in twips,
// and print_date_off (1: leave the print date and time out).
struct page_setup {
    std::int16_t printer_no_form = 0;
    std::int16_t printer_no_paper = 0;
    std::int16_t printer_topmargin = 0;
    std::int16_t printer_bottommargin = 0;
    std::int16_t printer_leftmargin = 0;
    std::int16_t printer_rightmargin = 0;
    std::int16_t printer_height = 0;
    std::int16_t printer_width = 0;
    std::int16_t print_date_off = 0;
    bool operator==(const page_setup&) const = default;
};

// What a company without any page set-up prints with.
page_setup default_page_setup();

// The page set-up the report layouts take their page from: 0 everywhere at
// start, written by setup_report_page and by the page set-up editor; a report
// that does not set it up finds the last values.
page_setup& current_page_setup();

// The company's page set-up for a report layout: its own row, else the row
// "main", else the defaults. Names are compared without regard to letter case.
page_setup load_page_setup(db::connection& conn, int company, const QString& report_name);
// Whether the company keeps a page set-up of the report layout's own (not
// only the general row "main" or the defaults).
bool has_own_page_setup(db::connection& conn, int company, const QString& report_name);
// Loads the active company's set-up of the layout into current_page_setup()
// and returns its top margin.
int setup_report_page(db::connection& conn, const QString& report_name);

// A report's title for the active company: the user's own title when there is
// one, else the default title; empty when the report has no row. The
// identifier is compared trimmed and without regard to letter case.
QString report_title(db::connection& conn, int company, const QString& report_id);
QString report_title(db::connection& conn, const QString& report_id);

// The print date the report headers show; the print button sets it from the
// server's clock before each print.
QString& print_date_text();
void stamp_print_date(db::connection& conn);

}  // namespace startup
