#pragma once

#include "platform/ui/report/report_form.h"

// The ledger accounts the account finding marks as unabsorbed costs, each
// with its balance over a month or the fiscal year.
namespace production_reports {

ui::report_declaration unabsorbed_costs_declaration();
void register_unabsorbed_costs();

}  // namespace production_reports
