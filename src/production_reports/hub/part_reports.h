#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// Three small report forms with their print layouts:
// - the products and their time measurement (tolid_without_period): every
//   product definition with the total of its stage times, 0 when never
//   measured; a row opens its product definition;
// - the standard waste (tolid_product_pert): per waste material, the waste
//   lines of the final cards dated up to the end date;
// - the machine production limit (tolid_machine_limit): each machine's limit
//   against what its final cards of the range made, the overrun in red.
namespace production_reports {

ui::report_declaration product_time_declaration();
report::layout product_time_layout();

ui::report_declaration standard_waste_declaration();
report::layout standard_waste_layout();

ui::report_declaration machine_limit_declaration();
report::layout machine_limit_layout();

// The windows with show_form, their layouts with the print dispatch and as
// built-in layouts.
void register_part_reports();

}  // namespace production_reports
