#pragma once

#include "platform/ui/report/report_form.h"

namespace db {
class connection;
}

// The results the garment workshop's recording serves, each a report window
// on the report-form kit with the print layouts of its tabs:
// - the piece wage per worker over a date range (tolid_cloth_person_list);
// - the cost per piece and the cost totals of each cut batch and product
//   (tolid_cloth_product_list);
// - the programme control: the pieces cut against those the finishing
//   stages recorded (tolid_cloth_program_list);
// - the accessories used, per item and unit price (tolid_cloth_malzom_list);
// - the outside piecework: the lines, per product and per contractor
//   (tolid_cloth_mozd_list), with the sheet behind a line one click away.
// Every figure is summed by the database from bound values; the per-piece
// quotients are exact decimals rounded half away from zero.
namespace garment {

enum class result_report { wage, cost, programme, accessories, outside };

// The window's name ("tolid_cloth_person_list" ...).
const QString& result_report_form(result_report report);

ui::report_declaration result_report_declaration(result_report report);

// Every tab's rows for the filters as they stand, one row set per grid in
// the window's grid order.
ui::report_results compute_result_report(result_report report, const ui::report_filters& f, db::connection& conn);

// The outside piecework window's sheet button: the first tab's current line
// names the sheet; nothing happens while that grid is empty.
void open_outside_sheet(ui::report_form& form);

// The five windows and their layouts with the print button's builders.
void register_result_reports();

}  // namespace garment
