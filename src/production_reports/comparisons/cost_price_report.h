#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// Monthly against periodic cost price (tolid_scale_tamam): the final, not
// void cards of the card filter panel with their quantity and the unit cost
// price of the monthly (`tamam`) and of the periodic (`tamam_doreh`)
// calculation; with only_doreh ticked, the summed quantity per product and
// periodic cost price instead. Two prints, one for each kind of result.
namespace production_reports {

ui::report_declaration cost_price_declaration();
report::layout cost_price_layout();          // the card list
report::layout cost_price_product_layout();  // per product and periodic cost price

void register_cost_price_report();

}  // namespace production_reports
