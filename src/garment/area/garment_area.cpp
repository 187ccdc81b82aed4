/*
 * Joins the garment units to the rest of the program: their tables go into a schema catalogue, and
 * their windows, dialogs and prints are registered by name. A form is registered as a name, a kind
 * and a factory, so no window is built here; the factory makes one when the form is asked for.
 * Most windows are listed one by one, while the stage windows and finalise dialogs come from loops
 * over their descriptions.
 */
#include "garment/area/garment_area.h"

#include "garment/accessories/accessories_print.h"
#include "garment/accessories/accessories_tables.h"
#include "garment/accessories/tolid_cloth_malzom.h"
#include "garment/cutting/cutting_print.h"
#include "garment/cutting/cutting_tables.h"
#include "garment/cutting/tolid_cloth_boresh.h"
#include "garment/deductions/tolid_cloth_menus.h"
#include "garment/deductions/deductions_tables.h"
#include "garment/outside/outside_tables.h"
#include "garment/outside/outside_print.h"
#include "garment/outside/tolid_cloth_mozd.h"
#include "garment/results/result_reports.h"
#include "garment/routing/routing_print.h"
#include "garment/routing/routing_tables.h"
#include "garment/routing/tolid_cloth_dokht_riz.h"
#include "garment/sewing/sewing_print.h"
#include "garment/sewing/sewing_tables.h"
#include "garment/sewing/tolid_cloth_dokht.h"
#include "garment/settings/tolid_cloth_person.h"
#include "garment/settings/tolid_cloth_setup.h"
#include "garment/sheet/finalise_dialog.h"
#include "garment/sheet/sheet_page.h"
#include "garment/sheet/unfinalise_window.h"
#include "garment/stage/stage_print.h"
#include "garment/stage/stage_tables.h"
#include "garment/stage/stage_window.h"
#include "garment/unit_reports/stage_unit_reports.h"
#include "garment/unit_reports/unit_reports.h"
#include "garment/tree/report_tree.h"
#include "startup/forms/show_form.h"

namespace garment {

// Each unit adds its own tables to the same catalogue. The finalise indexes follow once the units'
// tables are in it, so a new unit's call belongs above them.
void declare_garment_tables(schema::catalogue& cat) {
    declare_sheet_pages(cat);
    declare_cutting_tables(cat);
    declare_routing_tables(cat);
    declare_sewing_tables(cat);
    declare_stage_tables(cat);
    declare_accessories_tables(cat);
    declare_deductions_tables(cat);
    declare_outside_tables(cat);
    declare_finalise_indexes(cat);
}

// Each factory returns a new object through a plain pointer that nothing here keeps, so its
// lifetime is up to the caller.
void register_garment_forms() {
    startup::register_form(QStringLiteral("tolid_cloth_boresh"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_boresh()); });
    startup::register_form(QStringLiteral("tolid_cloth_dokht_riz"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht_riz()); });
    // One window class serves two forms: the name picks the sewing_unit, sewing here and repair
    // for tolid_cloth_tamir.
    startup::register_form(QStringLiteral("tolid_cloth_dokht"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht(sewing_unit::sewing)); });
    startup::register_form(QStringLiteral("tolid_cloth_tamir"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht(sewing_unit::repair)); });
    // Built with the constructor's defaults: a null connection, the standard prompts and no
    // parent.
    startup::register_form(QStringLiteral("tolid_cloth_malzom"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_malzom()); });
    startup::register_form(QStringLiteral("tolid_cloth_mozd"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_mozd()); });
    startup::register_form(QStringLiteral("tolid_cloth_menus"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_menus()); });
    startup::register_form(tree_form, startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_report_kimbal()); });
    startup::register_form(QStringLiteral("tolid_cloth_setup"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_setup()); });
    startup::register_form(QStringLiteral("tolid_cloth_person"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_person()); });
    // The factory keeps a reference to st and runs after this loop has ended, so the stages must
    // live as long as the registrations. A list returned by value would be gone by then.
    for (const stage& st : stages())
        startup::register_form(st.form, startup::form_kind::child,
                               [&st] { return static_cast<QWidget*>(new stage_window(st)); });
    // Each unit's finalise dialog is a row of the kit; a unit's dialog is
    // registered with its sheet window.
    for (const char* form : {"tolid_cloth_boresh_final", "tolid_cloth_dokht_riz_final", "tolid_cloth_dokht_final",
                             "tolid_cloth_tamir_final", "tolid_cloth_malzom_final", "tolid_cloth_mozd_final",
                             "tolid_cloth_menus_final", "tolid_cloth_wash_final",
                             "tolid_cloth_color_final", "tolid_cloth_oto_final", "tolid_cloth_qc_final",
                             "tolid_cloth_box_final"}) {
        // Each name listed above needs its row in the kit, because kind is dereferenced at once. A
        // new finalise dialog therefore needs both the row and the name.
        const finalise_kind* kind = finalise_kind_of(QString::fromLatin1(form));
        // Registered under the row's own form name. The pointer is captured by value, as the loop
        // variable ends with each turn; the row it points to must outlive the registration.
        startup::register_form(kind->form, startup::form_kind::modal,
                               [kind] { return static_cast<QWidget*>(new finalise_dialog(*kind)); });
    }
    startup::register_form(QStringLiteral("tolid_cloth_unfinal"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_unfinal()); });
    // Each unit registers its own prints. The cutting unit, for one, gives a layout name, the
    // function that builds the layout and the function that prints from the open window.
    register_cutting_print();
    register_routing_print();
    register_sewing_print();
    register_unit_reports();
    register_stage_reports();
    register_result_reports();
    register_accessories_print();
    register_outside_print();
    register_stage_prints();
}

}  // namespace garment
