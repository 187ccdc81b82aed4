#pragma once

#include "platform/db/sent_statement.h"
#include "platform/ui/report/report_form.h"

#include <vector>

namespace db {
class connection;
class dialect;
}

namespace garment {

struct stage;

// The finishing units' report windows, one design over the stage table:
// the lines of the unit's sheets within the filters, the quantities per
// product and the stage's grouping, and each worker's quantity and wage.
// Void sheets never count, the date range always applies, final and open
// sheets alike.

// The window's name ("tolid_cloth_wash_list" ...).
QString stage_report_form(const stage& s);

ui::report_declaration stage_report_declaration(const stage& s);

// The detail, product and wage statements for the filters as they stand,
// with their values; compute_stage_report runs them in turn.
std::vector<db::sent_statement> stage_report_statements(const stage& s, const ui::report_filters& f,
                                                      const db::dialect& d);

// The detail, product and wage rows for the filters as they stand.
ui::report_results compute_stage_report(const stage& s, const ui::report_filters& f, db::connection& conn);

// The sheet of the detail grid's current row, whatever tab is in front,
// goes into the stage's record to show and its window opens or comes to
// the front. Nothing happens on an empty grid.
void open_stage_row_sheet(const stage& s, ui::report_form& form);

ui::report_form* make_stage_report(const stage& s);

// The five windows.
void register_stage_reports();

}  // namespace garment
