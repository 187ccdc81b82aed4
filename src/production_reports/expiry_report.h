#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// Production by expiry date and lot number (tolid_part_expire): per product
// and expiry date (first page) or per product and lot number (second page),
// the quantity and waste of the final, not void cards with their average
// cost per unit; each page has its own grid, totals and print.
namespace production_reports {

ui::report_declaration expiry_declaration();
report::layout expiry_layout();      // the expiry-date page's print
report::layout expiry_lot_layout();  // the lot-number page's print

void register_expiry_report();

}  // namespace production_reports
