/*
 * Gathers the cartable's table declarations and window registrations behind two calls. Tables are
 * handed to the catalogue in the order core, request sheets, personal; windows are registered by
 * name together with a function that makes them.
 */
#include "automation/cartable/cartable_area.h"

#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/message_view.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/personal/messager.h"
#include "automation/cartable/personal/personal_tables.h"
#include "automation/cartable/requests/request_sheet_tables.h"
#include "startup/forms/show_form.h"

namespace cartable {

void declare_cartable_area_tables(schema::catalogue& tables) {
    declare_cartable_tables(tables);
    requests::declare_request_sheet_tables(tables);
    personal::declare_personal_tables(tables);
}

void register_cartable_forms() {
    // The window is built when the function runs, not here, so registering creates no widget. The
    // casts give the lambdas the common return type QWidget*.
    startup::register_form(QStringLiteral("payam"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new payam(nullptr, standard_opening_ui())); });
    startup::register_form(QStringLiteral("dabir_auto_sanad_payam"), startup::form_kind::modal,
                           [] { return static_cast<QWidget*>(new dabir_auto_sanad_payam); });
    startup::register_form(QStringLiteral("messager"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new personal::messager); });
}

}  // namespace cartable
