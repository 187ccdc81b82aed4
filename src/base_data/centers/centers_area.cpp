/*
 * Declares the centre tables in the schema catalogue and registers the five centre windows under
 * the names they are opened by. No window is built here: each registered function creates a new
 * one when it is called and hands the pointer to its caller.
 */
#include "base_data/centers/centers_area.h"

#include "base_data/centers/center_amal.h"
#include "base_data/centers/center_card.h"
#include "base_data/centers/center_collection.h"
#include "base_data/centers/center_rename_code.h"
#include "base_data/centers/center_setup.h"
#include "base_data/centers/center_tables.h"
#include "startup/forms/show_form.h"

namespace centers {

void register_centers_area(schema::catalogue& cat) {
    declare_center_tables(cat);
    startup::register_form(QStringLiteral("center"), startup::form_kind::child, [] { return new center_card(); });
    startup::register_form(QStringLiteral("center_amal"), startup::form_kind::child, [] { return new center_amal(); });
    startup::register_form(QStringLiteral("center_collection"), startup::form_kind::child,
                           [] { return new center_collection(); });
    startup::register_form(QStringLiteral("center_setup"), startup::form_kind::child, [] { return new center_setup(); });
    // The only modal window of the five; the others are registered as child windows.
    startup::register_form(QStringLiteral("center_rename_code"), startup::form_kind::modal,
                           [] { return new center_rename_code(); });
}

}  // namespace centers
