/*
 * Registers two forms under fixed names, one modal and one child, each with a lambda that returns
 * a newly allocated form when it is called.
 */
#include "schema/forms/register.h"

#include "schema/forms/replication_form.h"
#include "schema/forms/update_database.h"
#include "startup/forms/show_form.h"

namespace schema {
void register_schema_forms() {
    startup::register_form(QStringLiteral("update_database"), startup::form_kind::modal,
                           [] { return new update_database; });
    startup::register_form(QStringLiteral("replication_form"), startup::form_kind::child,
                           [] { return new replication_form; });
}
}  // namespace schema
