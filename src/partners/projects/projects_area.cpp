/*
 * Connects the projects area to the program's registries of tables and forms. The table
 * declarations are passed straight on to the catalogue given. No form is built here: each
 * registration hands over a name, a window kind and a lambda that makes a new form whenever it is
 * called.
 */
#include "partners/projects/projects_area.h"

#include "partners/projects/project_card.h"
#include "partners/projects/project_collection.h"
#include "partners/projects/project_rename_code.h"
#include "partners/projects/project_setup.h"
#include "partners/projects/project_tables.h"
#include "partners/projects/projeh_amal.h"
#include "startup/forms/show_form.h"

namespace projects {

void register_projects_area(schema::catalogue& tables) { declare_project_tables(tables); }

void register_projects_forms() {
    // The cast gives every lambda here the same return type, QWidget*, whatever form class it
    // makes.
    startup::register_form(QStringLiteral("projeh"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new project_card()); });
    startup::register_form(QStringLiteral("projeh_collection"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new projeh_collection()); });
    startup::register_form(QStringLiteral("projeh_amal"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new projeh_amal()); });
    startup::register_form(QStringLiteral("projeh_setup"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new project_setup()); });
    // Registered as modal, unlike the four child forms above.
    startup::register_form(QStringLiteral("projeh_rename_code"), startup::form_kind::modal,
                           [] { return static_cast<QWidget*>(new project_rename_code()); });
}

}  // namespace projects
