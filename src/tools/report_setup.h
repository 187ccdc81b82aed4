#pragma once

#include "platform/report/layout.h"
#include "platform/report/page_settings.h"
#include "startup/report_setup.h"

#include <QString>

namespace db {
class connection;
}

// What every print layout runs before it prints: its controls restyled to
// the report font and alignment the reports share, and the company's page
// set-up of the layout loaded into the current page set-up.
namespace tools {

// The font the restyled controls take in place of the old Latin-only fonts.
inline const QString report_font_family = QStringLiteral("Noto Sans Arabic");

// The restyling alone: text boxes (fields, summaries, page numbers) in
// "Arial", "MS Sans Serif" or "MS Dialog" take the report font in bold
// (detail: 8 points, 9 with an output format; page header at least 8; page
// footer 8); detail text boxes lower than 400 twips grow to 400 when the row
// number `radif` is lower than 600, and the detail grows to hold them; the
// row number, units, dates, serials, invoice numbers, centres and projects of
// the detail and the header's `daftar` and `date_time` are centred; the page
// footer's `from` and `pagenum2` are hidden (the page count is not printed).
void restyle_report_layout(report::layout& l);

// The engine's page from a page set-up: orientation, paper code (256: the
// custom height and width), the four margins.
report::page_settings page_settings_of(const startup::page_setup& setup);

// The whole set-up of a layout: restyles it, loads the active company's page
// set-up of `layout_name` (its own row, else "main", else the defaults) into
// startup::current_page_setup() and returns the top margin.
int setup_report(db::connection& conn, const QString& layout_name, report::layout& l);

// The engine's page from the current page set-up.
report::page_settings current_page_settings();

}  // namespace tools
