#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

#include <QString>

// The monthly comparisons over the twelve Persian months of the fiscal year
// (each year is a database of its own, so there is no date range), all under
// the part filters (class, group, code pattern, part collection):
// - production per product (tolid_scale_tolid), per machine
//   (tolid_scale_machine) and per cost centre (tolid_scale_center): each
//   month's quantity of the final, non-void cards and its average unit cost,
//   six months at a time (month_first / month_second), the current row's year
//   quantity and average cost under the grid; one window shape with three
//   row keys, each printed with a layout per half year;
// - raw-material consumption (tolid_scale_product): per part, the lines of
//   final, non-void store issues to the centres production cards use, the
//   first half of the year over the second, and the current row's year total.
namespace production_reports {

// The row key of a monthly production comparison.
enum class monthly_key { product, machine, centre };

QString monthly_form_name(monthly_key key);
ui::report_declaration monthly_production_declaration(monthly_key key);
// Builds the window: the declaration with its half-year boxes and year figures.
ui::report_form* make_monthly_production_form(monthly_key key);
// The print of the first (`first_half`) or the second half of the year.
report::layout monthly_production_layout(monthly_key key, bool first_half);

ui::report_declaration material_consumption_declaration();
ui::report_form* make_material_consumption_form();
report::layout material_consumption_layout();

// The windows with show_form, their layouts with the print dispatch and as
// built-in layouts.
void register_monthly_reports();

}  // namespace production_reports
