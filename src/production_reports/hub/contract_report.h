#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// Production per contract (tolid_gharar_tahlil): the contracts with at least
// one final, not void card, and under them, for the current contract, the
// products of its cards in the date range (and class and group) with their
// quantity, waste and average cost per unit.
namespace production_reports {

ui::report_declaration contract_declaration();
report::layout contract_layout();

void register_contract_report();

}  // namespace production_reports
