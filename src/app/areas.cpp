#include "app/areas.h"

#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/item_views/item_views_area.h"
#include "automation/messaging/messaging_area.h"
#include "automation/referral/referral_area.h"
#include "automation/report_sender/report_sender.h"
#include "automation/secretary/secretary_area.h"
#include "base_data/base_data_area.h"
#include "base_data/centers/centers_area.h"
#include "garment/area/garment_area.h"
#include "production/area/production_area.h"
#include "stock/stock_area.h"
#include "tools/maintenance.h"
#include "tools/tools_area.h"
#include "main_window/main_tolid.h"
#include "main_window/main_window_area.h"
#include "main_window/print/export_box.h"
#include "main_window/print/main_window_print.h"
#include "partners/natural/natural_area.h"
#include "partners/partners_area.h"
#include "partners/projects/projects_area.h"
#include "administration/company_switch.h"
#include "production_reports/area/production_reports_area.h"
#include "tools/dialogs/dialogs_area.h"
#include "administration/company_use.h"
#include "administration/schema_forms/register.h"
#include "administration/switch_forms.h"
#include "schema/catalogue.h"
#include "schema/listing_tables.h"
#include "schema/request_tables.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"
#include "users/rights_engine.h"
#include "users/forms/users_forms.h"
#include "users/users_area.h"
#include "viewers/purchase/purchase_viewers_area.h"
#include "viewers/sales/sales_viewers_area.h"
#include "viewers/cash/cash_viewers_area.h"
#include "viewers/accounting/accounting_viewers_area.h"
#include "viewers/requests/request_viewers_area.h"
#include "viewers/proforma/proforma_viewers_area.h"
#include "viewers/stock/stock_viewers_area.h"

void register_areas() {
    schema::catalogue& tables = schema::global_catalogue();
    startup::declare_startup_tables(tables);
    startup::declare_login_tables(tables);
    administration::declare_company_use_tables(tables);
    base_data::declare_base_data_tables(tables);
    schema::declare_listing_tables(tables);
    schema::declare_request_tables(tables);
    stock::register_stock_area(tables);
    centers::register_centers_area(tables);
    production_reports::declare_production_reports_tables(tables);
    tools::declare_dialog_tables(tables);
    tools::declare_maintenance_tables(tables);
    production::register_production_area(tables);
    garment::declare_garment_tables(tables);
    partners::register_partners_area(tables);
    automation::declare_messaging_tables(tables);
    automation::declare_secretary_area_tables(tables);
    cartable::declare_cartable_area_tables(tables);
    automation::attachments::declare_attachment_tables(tables);
    automation::referral::declare_referral_tables(tables);
    projects::register_projects_area(tables);
    startup::register_login_steps();
    main_window::register_main_window(tables);
    main_window::print::declare_export_tables(tables);
    main_window::add_load_hook([](main_window::main_tolid& window) { users::set_rights_root(&window); });
    administration::register_schema_forms();
    users::register_users_area();
    users_forms::register_users_forms();
    administration::register_administration_forms();
    administration::set_year_shown_hook([](const QString& year) { main_window::set_active_year(year); });
    base_data::register_base_data_forms();
    tools::register_tools_forms();
    main_window::print::register_main_window_print();
    production_reports::register_production_reports_forms();
    garment::register_garment_forms();
    partners::register_partners_forms();
    automation::register_messaging_forms();
    automation::register_secretary_forms();
    cartable::register_cartable_forms();
    automation::referral::register_referral_forms();
    partners::natural::register_natural_forms();
    projects::register_projects_forms();
    tools::register_dialog_forms();
    viewers::stock::register_stock_viewers(tables);
    automation::item_views::register_item_views(tables);
    automation::report_sender::register_report_sender(tables);
    viewers::purchase::register_purchase_viewers(tables);
    viewers::sales::register_sales_viewers(tables);
    viewers::cash::register_cash_viewers(tables);
    viewers::accounting::register_accounting_viewers(tables);
    viewers::requests::register_request_viewers(tables);
    viewers::proforma::register_proforma_viewers(tables);
}
