#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/list_layout.h"

// Production by expiry date and lot number (tolid_part_expire): per product
// and expiry date (first page) or per product and lot number (second page),
// the quantity and waste of the final, not void cards with their average
// cost per unit; each page has its own grid, totals and print.
namespace production_reports {

ui::report_declaration expiry_declaration();
report::layout expiry_layout();      // the expiry-date page's print
report::layout expiry_lot_layout();  // the lot-number page's print

void register_expiry_report();

// Shared with the other reports of production per product and key.
// The select list over the cards `c` and their products `p`: the average cost
// per unit rounded half away from zero (none when the quantities add up to
// 0), the sums of quantity and waste, the unit, name and code; group by
// "p.unit, p.name, p.number" and the key.
QString product_cost_select();
// The printed list of such rows on a page 12630 twips wide: the code, the
// name, the key column (`key`, headed `heading`), quantity and waste with
// their page and report totals, and the average cost.
list_print product_cost_print(const QString& layout, const QString& key, const QString& heading,
                              const QString& title);

}  // namespace production_reports
