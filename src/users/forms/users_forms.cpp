/*
 * Declares the tables of the users form in the global catalogue and registers two modal forms by
 * name, each with a factory that makes a new instance when called.
 */
#include "users/forms/users_forms.h"

#include "schema/catalogue.h"
#include "startup/forms/show_form.h"
#include "users/forms/carbar.h"
#include "users/forms/carbar_logic.h"
#include "users/forms/information_riz.h"

namespace users_forms {

void register_users_forms() {
    declare_users_forms_tables(schema::global_catalogue());
    startup::register_form(QStringLiteral("carbar"), startup::form_kind::modal, [] { return new carbar; });
    startup::register_form(QStringLiteral("information_riz"), startup::form_kind::modal,
                           [] { return new information_riz; });
}

}  // namespace users_forms
