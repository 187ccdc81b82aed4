/*
 * Connects the production reports to the rest of the program through two entry points, one for
 * their tables and one for their forms. Table declarations are forwarded to declare_report_tables.
 * Forms are registered under string names with a function that builds the window; three are
 * registered directly here, and the other report groups are added by calling their own register
 * functions.
 */
#include "production_reports/area/production_reports_area.h"

#include "production_reports/centres/centre_reports.h"
#include "production_reports/costs/absorption_rate.h"
#include "production_reports/costs/allocation_reports.h"
#include "production_reports/costs/monthly_absorption.h"
#include "production_reports/costs/stage_allocation.h"
#include "production_reports/costs/centre_cost_reports.h"
#include "production_reports/hub/contract_report.h"
#include "production_reports/comparisons/cost_price_report.h"
#include "production_reports/hub/daily_hub.h"
#include "production_reports/hub/daily_reports.h"
#include "production_reports/hub/deviation_report.h"
#include "production_reports/hub/expiry_report.h"
#include "production_reports/hub/journal.h"
#include "production_reports/hub/material_journal.h"
#include "production_reports/comparisons/monthly_reports.h"
#include "production_reports/hub/monthly_list.h"
#include "production_reports/hub/part_reports.h"
#include "production_reports/comparisons/programme_deviation.h"
#include "production_reports/comparisons/period_reports.h"
#include "production/reporting/report_frame_data.h"
#include "production_reports/hub/report_hub.h"
#include "production/reporting/report_print.h"
#include "production_reports/comparisons/sales_profit_report.h"
#include "production_reports/costs/unabsorbed_costs.h"
#include "production_reports/hub/stock_estimates.h"
#include "production_reports/hub/users_log.h"
#include "startup/forms/show_form.h"

namespace production_reports {

// Adds to the catalogue the caller passes in and keeps no state here.
void declare_production_reports_tables(schema::catalogue& c) { declare_report_tables(c); }

void register_production_reports_forms() {
    // The lambda is only stored at this point; the window is created when it is called, so
    // registering builds no form.
    startup::register_form(QStringLiteral("tolid_report"), startup::form_kind::child, [] { return new tolid_report; });
    // This form has no class of its own: a general ui::report_form is built from a declaration,
    // which is made anew each time the lambda runs.
    startup::register_form(QStringLiteral("tolid_carbar_control"), startup::form_kind::child,
                           [] { return new ui::report_form(users_log_declaration()); });
    // The printed side of the users log is registered separately from its window, so both calls
    // are needed.
    register_report_print(users_log_print());
    startup::register_form(QStringLiteral("tolid_report_gelvar"), startup::form_kind::child,
                           [] { return new tolid_report_gelvar; });
    // From here on the form names are kept in the groups' own sources. A new group needs its call
    // in this list, as nothing here finds groups by itself.
    register_daily_reports();
    register_deviation_report();
    register_journal();
    register_material_journal();
    register_part_reports();
    register_expiry_report();
    register_contract_report();
    register_centre_reports();
    register_monthly_reports();
    register_programme_deviation();
    register_period_reports();
    register_cost_price_report();
    register_sales_profit_report();
    register_allocation_reports();
    register_centre_cost_reports();
    register_unabsorbed_costs();
    register_stage_reports();
    register_absorption_rate();
    register_monthly_absorption();
    register_monthly_list();
    register_stock_estimates();
}

}  // namespace production_reports
