/*
 * Hands the rights engine to the login and registers carbar_control as a child form with a
 * factory.
 */
#include "users/users_area.h"

#include "startup/forms/show_form.h"
#include "users/carbar_control.h"
#include "users/rights_engine.h"

namespace users {

void register_users_area() {
    register_rights_engine();
    startup::register_form(QStringLiteral("carbar_control"), startup::form_kind::child,
                           [] { return new carbar_control; });
}

}  // namespace users
