#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The deviation from standard per centre (tolid_standard_center): the
// centres named on the cards above; below, for the current one, each product
// and standard cost of its final, non-void cards in the range with the
// quantity made, the average cost of a unit (rounded to a whole number) and
// that average less the standard. The sums under it add the quantities and
// the per-unit deviations as they stand.
namespace production_reports {

ui::report_declaration standard_deviation_declaration();
report::layout standard_deviation_layout();

void register_standard_deviation();

}  // namespace production_reports
