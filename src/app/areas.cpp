#include "app/areas.h"

#include "administration/company_use.h"
#include "administration/switch_forms.h"
#include "schema/catalogue.h"
#include "schema/forms/register.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"
#include "users/forms/users_forms.h"
#include "users/users_area.h"

void register_areas() {
    schema::catalogue& tables = schema::global_catalogue();
    startup::declare_startup_tables(tables);
    startup::declare_login_tables(tables);
    administration::declare_company_use_tables(tables);
    startup::register_login_steps();
    schema::register_schema_forms();
    users::register_users_area();
    users_forms::register_users_forms();
    administration::register_administration_forms();
}
