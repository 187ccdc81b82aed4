#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The costs of the production centres over a range: the standard costs the
// cards carry per cost kind against the ledger's balance of that kind, and
// per centre the balances of the cost elements' ledger accounts charged to it.
namespace production_reports {

ui::report_declaration centre_cost_declaration();
report::layout centre_cost_layout();
ui::report_declaration centre_account_declaration();
report::layout centre_account_layout();

void register_centre_cost_reports();

}  // namespace production_reports
