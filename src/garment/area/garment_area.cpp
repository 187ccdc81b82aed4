#include "garment/area/garment_area.h"

#include "garment/cutting/cutting_print.h"
#include "garment/cutting/cutting_tables.h"
#include "garment/cutting/tolid_cloth_boresh.h"
#include "garment/routing/routing_print.h"
#include "garment/routing/routing_tables.h"
#include "garment/routing/tolid_cloth_dokht_riz.h"
#include "garment/sewing/sewing_print.h"
#include "garment/sewing/sewing_tables.h"
#include "garment/sewing/tolid_cloth_dokht.h"
#include "garment/sheet/finalise_dialog.h"
#include "garment/sheet/sheet_page.h"
#include "garment/stage/stage_print.h"
#include "garment/stage/stage_tables.h"
#include "garment/stage/stage_window.h"
#include "startup/forms/show_form.h"

namespace garment {

void declare_garment_tables(schema::catalogue& cat) {
    declare_sheet_pages(cat);
    declare_cutting_tables(cat);
    declare_routing_tables(cat);
    declare_sewing_tables(cat);
    declare_stage_tables(cat);
}

void register_garment_forms() {
    startup::register_form(QStringLiteral("tolid_cloth_boresh"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_boresh()); });
    startup::register_form(QStringLiteral("tolid_cloth_dokht_riz"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht_riz()); });
    startup::register_form(QStringLiteral("tolid_cloth_dokht"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht(sewing_unit::sewing)); });
    startup::register_form(QStringLiteral("tolid_cloth_tamir"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new tolid_cloth_dokht(sewing_unit::repair)); });
    for (const stage& st : stages())
        startup::register_form(st.form, startup::form_kind::child,
                               [&st] { return static_cast<QWidget*>(new stage_window(st)); });
    // Each unit's finalise dialog is a row of the kit.
    for (const finalise_kind& kind : finalise_kinds())
        startup::register_form(kind.form, startup::form_kind::modal,
                               [&kind] { return static_cast<QWidget*>(new finalise_dialog(kind)); });
    register_cutting_print();
    register_routing_print();
    register_sewing_print();
    register_stage_prints();
}

}  // namespace garment
