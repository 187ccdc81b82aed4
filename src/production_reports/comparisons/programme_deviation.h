#pragma once

#include "platform/ui/report/report_form.h"

// Production against its programmes, planned minus produced per row, with the
// planned, produced and deviation totals and the over-produced rows in red;
// neither has a print layout:
// - the monthly programme (tolid_anheraf_month): per product, the month's
//   programme lines against the final cards dated in that month, then the
//   products made in the month without a programme line;
// - the production programmes (tolid_anheraf_program): per programme line
//   of a number range, against the final cards booked on that programme for
//   the line's product; a row opens its programme.
namespace production_reports {

ui::report_form* make_month_deviation_form();
ui::report_form* make_programme_deviation_form();

void register_programme_deviation();

}  // namespace production_reports
