#pragma once

#include "platform/db/sent_statement.h"
#include "platform/ui/report/report_form.h"

#include <vector>

namespace db {
class connection;
class dialect;
}

// The garment units' own reports over a date range: what the cutting
// sheets recorded (pieces per sheet and size, per cutter, the cutters'
// wages, the fabric used) and what the sewing and repair sheets recorded
// (the progress of each cut batch against its routing, the lines, the
// wages per worker). Three report windows on the report-form kit, their
// tabs' print layouts and the drill-down to the sheet behind a row.
namespace garment {

enum class report_unit { cutting, sewing, repair };

// The window's name ("tolid_cloth_boresh_list" ...).
const QString& unit_report_form(report_unit unit);

// The window as the kit builds it.
ui::report_declaration unit_report_declaration(report_unit unit);

// Every tab's rows for the filters as they stand, one row set per grid in
// the window's grid order; void sheets never count and the date range
// always applies. The values are bound, never written into the text.
ui::report_results compute_unit_report(report_unit unit, const ui::report_filters& f, db::connection& conn);
// The statements behind compute_unit_report, with their values, run in turn.
std::vector<db::sent_statement> unit_report_statements(report_unit unit, const ui::report_filters& f,
                                                     const db::dialect& d);

// The drill-down: the sheet of the current row (the rows tab of the cutting
// and repair windows whichever tab is in front; on the sewing window the
// lines tab, or the cutting sheet from the progress tab) goes into its
// window's record to show and the window opens or comes to the front.
// Nothing happens on an empty grid or the wage tab.
void open_row_sheet(report_unit unit, ui::report_form& form);

// The window, its pictures and its routing-line pick wired.
ui::report_form* make_unit_report(report_unit unit);

// The three windows and their nine layouts with the print button's builders.
void register_unit_reports();

}  // namespace garment
