#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The absorption rate (tolid_zarib): for a date range, the cost of each of
// the four conversion cost kinds (the production settings' fixed total, or
// else the absolute ledger balance of its accounts) over the range's
// equivalent production, and each product's share of it. A product's
// equivalent production is its quantity (final cards, plus its
// equivalent-unit cards) weighted by its total stage time over the smallest
// product's; the rates show under the grid.
namespace production_reports {

ui::report_declaration absorption_rate_declaration();
// The window: the declaration with the four rate labels under the grid.
ui::report_form* make_absorption_rate_form();
report::layout absorption_rate_layout();

void register_absorption_rate();

}  // namespace production_reports
