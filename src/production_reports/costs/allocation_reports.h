#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// What the monthly cost calculation allocated to the products of a range:
// the allocation report (the stored unit costs per product, or per product
// and project) and its control (the unit costs times the quantity weighted
// by the cards' completion share).
namespace production_reports {

ui::report_declaration allocation_declaration();
report::layout allocation_layout();
ui::report_declaration allocation_control_declaration();
report::layout allocation_control_layout();

void register_allocation_reports();

}  // namespace production_reports
