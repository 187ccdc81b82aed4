#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The monthly production list (tolid_Part_real): for the Persian month
// chosen in `mah`, one row per product and unit cost price of the final
// cards dated in that month, with the quantity and the cost amount the cost
// calculation wrote on them, under the part filters; and its printed list.
namespace production_reports {

// The first and last day ("mm/dd") of each month, in the list's order.
struct month_days {
    QString name;
    QString first;
    QString last;
};
const std::vector<month_days>& persian_months();

// A date box's text with its month and day replaced, its first five
// characters (the year and the slash) kept as they stand.
QString with_month_day(const QString& date, const QString& month_day);

ui::report_declaration monthly_list_declaration();
report::layout monthly_list_layout();

void register_monthly_list();

}  // namespace production_reports
