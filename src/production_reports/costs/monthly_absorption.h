#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

// The production costs the ledger holds for absorption, month by month over
// the twelve Persian months of the fiscal year (each year is a database of
// its own, so there is no date range), from the lines of final vouchers on
// the accounts the account finding lists for the cost kinds, narrowed to a
// production centre and a project when they are chosen:
// - tolid_scale_expense: one row per cost kind, always six;
// - tolid_scale_expense_riz: one row per level-4 account of the six kinds
//   that has a selected line, by account number.
// Each month shows the absolute value of its net amount; the label under the
// grid shows the current row's signed net amount of the year.
namespace production_reports {

enum class monthly_absorption { kinds, accounts };

QString monthly_absorption_form(monthly_absorption m);
ui::report_declaration monthly_absorption_declaration(monthly_absorption m);
// The window: the declaration with the year label under the grid.
ui::report_form* make_monthly_absorption_form(monthly_absorption m);
report::layout monthly_absorption_layout(monthly_absorption m);

void register_monthly_absorption();

}  // namespace production_reports
