/*
 * Pairs window names with functions that build the windows, so registering hands over factories,
 * not finished forms. Each factory returns a plain new object, leaving its ownership to the
 * caller.
 */
#include "administration/schema_forms/register.h"

#include "administration/schema_forms/replication_form.h"
#include "administration/schema_forms/update_database.h"
#include "startup/forms/show_form.h"

namespace administration {
void register_schema_forms() {
    startup::register_form(QStringLiteral("update_database"), startup::form_kind::modal,
                           [] { return new update_database; });
    startup::register_form(QStringLiteral("replication_form"), startup::form_kind::child,
                           [] { return new replication_form; });
}
}  // namespace administration
