#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

namespace db {
class connection;
}

// The production journal by raw material `tolid_book_mavad`: the material
// lines of the final, not void cards of the journal's filters, one row per
// line in card order, with the totals of the material quantity and the
// amount. It opens the current row's card and prints one list.
namespace production_reports {

ui::report_declaration material_journal_declaration();
// The window over `conn` (the shared connection when nullptr).
ui::report_form* make_material_journal(db::connection* conn = nullptr);

// The built-in print layout tolid_book_mavad_rep.
report::layout material_journal_layout();

void register_material_journal();

}  // namespace production_reports
