#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The deviation-from-standard report: every finalised card of the card
// filter panel with the standard cost price per unit it carries, the cost
// price per unit the monthly calculation wrote into it, their difference and
// the standard as a percentage of the actual; a row opens its card; the
// print layout has row numbers, page totals and running report totals.
namespace production_reports {

ui::report_declaration deviation_declaration();
report::layout deviation_layout();

// The window with show_form, its layout with the print dispatch and as a
// built-in layout.
void register_deviation_report();

}  // namespace production_reports
