/*
 * Connects the partner windows to the rest of the program in two separate steps: one declares the
 * tables they work with in the schema catalogue, the other registers their windows, prints and
 * reports. Each window is registered under a text name with a function that creates it, so no
 * window is built during registration itself. All are child windows except the code rename, which
 * is modal.
 */
#include "partners/partners_area.h"

#include "partners/operations/file_amal.h"
#include "partners/operations/file_amal_print.h"
#include "partners/legal/legal_card.h"
#include "partners/person/person_collection.h"
#include "partners/legal/person_rename.h"
#include "partners/legal/person_transfer_windows.h"
#include "partners/person/person_reports.h"
#include "partners/legal/person_setup.h"
#include "partners/person/person_use.h"
#include "startup/forms/show_form.h"

namespace partners {

void register_partners_area(schema::catalogue& tables) {
    declare_person_card_tables(tables);
    declare_person_use_tables(tables);
    declare_person_rename_tables(tables);
    partner_ops::declare_file_amal_tables(tables);
}

void register_partners_forms() {
    // The cast makes each lambda return a QWidget pointer rather than one to its own class. The
    // name is the key by which a window is asked for, so changing it here also means changing it
    // wherever it is used.
    startup::register_form(QStringLiteral("FILE_unreal"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new FILE_unreal()); });
    startup::register_form(QStringLiteral("file_collection"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new file_collection()); });
    startup::register_form(QStringLiteral("file_amal"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new partner_ops::file_amal()); });
    partner_ops::register_file_amal_prints();
    startup::register_form(QStringLiteral("file_setup"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new person_setup()); });
    startup::register_form(QStringLiteral("file_unreal_rename_code"), startup::form_kind::modal,
                           [] { return static_cast<QWidget*>(new file_unreal_rename_code()); });
    startup::register_form(QStringLiteral("file_person_export"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new file_person_export()); });
    startup::register_form(QStringLiteral("file_person_import"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new file_person_import()); });
    register_person_reports();
}

}  // namespace partners
