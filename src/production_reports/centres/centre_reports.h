#pragma once

#include "platform/ui/report/report_form.h"

// The reports of production per cost centre and per project. Each lists on
// top the centres (or projects) named on the company's production cards and
// below, for the current one, its detail in the date range, store and
// product: the cards themselves (tolid_center_gardesh, tolid_projeh_gardesh),
// the materials the cards used against what the stores issued to the centre
// (tolid_center_tahlil), or the products made with their quantity, waste and
// average cost, per product (tolid_center_tolid, tolid_projeh_tolid), per
// product and centre (tolid_projeh_center) or per product and machine
// (tolid_projeh_machine). The detail follows the current cell of the upper
// grid; m_calc has no action of its own. Two more set the centres side by
// side for one material (tolid_center_scale) or one product
// (tolid_center_scale_generate).
namespace production_reports {

// What the upper grid lists: the centres or projects on the cards, the
// materials of the product formulas, or the products on the cards.
enum class centre_master { centres, projects, materials, products };

// The frame of these forms: the date range, the store and product boxes, the
// upper grid of centres or projects read once at load, and `detail` as the
// lower grid SSDBGrid2 filled by `compute` for the current upper row.
// The boxes' headings are their code's and name's.
struct centre_form {
    QString name;
    QString caption;
    centre_master master = centre_master::centres;
    QStringList store_headings;    // code, name
    QStringList product_headings;  // code, name
    bool boxes = true;             // the store and product boxes
    ui::grid_spec detail;
    // The statement over the current upper row's code.
    std::function<db::row_set(const ui::report_filters&, db::connection&, const QString& code)> compute;
};
ui::report_declaration centre_declaration(const centre_form& form);

// The code (the last column) of the upper grid's current row, its first row
// when none is current.
QString centre_code(const ui::report_form& form);

ui::report_declaration centre_gardesh_declaration(centre_master master);
ui::report_declaration centre_tahlil_declaration();
// The products made: the split is none, the centre or the machine.
enum class product_split { none, centre, machine };
ui::report_declaration centre_tolid_declaration(centre_master master, product_split split);
// The centres side by side for one material (their use against the issues
// charged to them) or for one product (what they made of it).
ui::report_declaration centre_scale_declaration(centre_master master);

void register_centre_reports();

}  // namespace production_reports
