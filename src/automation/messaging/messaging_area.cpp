/*
 * Connects the messaging windows to the rest of the program: one function passes the table
 * declarations on, the other registers each window as a name with a factory.
 */
#include "automation/messaging/messaging_area.h"

#include "automation/messaging/email_form.h"
#include "automation/messaging/fax_form.h"
#include "automation/messaging/sender_tables.h"
#include "automation/messaging/sms_form.h"
#include "startup/forms/show_form.h"

namespace automation {

void declare_messaging_tables(schema::catalogue& tables) {
    declare_sender_tables(tables);
}

void register_messaging_forms() {
    using startup::form_kind;
    // The factories pass no arguments, so a fax_form made here has no parent and works on the
    // shared connection.
    startup::register_form(QStringLiteral("sms_form"), form_kind::child, [] { return static_cast<QWidget*>(new sms_form()); });
    startup::register_form(QStringLiteral("email_form"), form_kind::child,
                           [] { return static_cast<QWidget*>(new email_form()); });
    startup::register_form(QStringLiteral("fax_form"), form_kind::child, [] { return static_cast<QWidget*>(new fax_form()); });
}

}  // namespace automation
