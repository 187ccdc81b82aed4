/*
 * Shows the contracts that have production in an upper grid and the products made for the current
 * contract in a lower one, with a print of the latter. The contract list ignores the filters,
 * while the product query combines them with the contract number read from the upper grid's
 * current row. The print takes the contract's number and party from that same row. Grid 0 must
 * therefore stay the contracts and grid 1 the products.
 */
#include "production_reports/hub/contract_report.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production_reports/hub/expiry_report.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <algorithm>
#include <QHeaderView>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_gharar_tahlil");
const QString layout_name = QStringLiteral("tolid_gharar_tahlil_rep");

int company() { return startup::login_state().active_company; }

// The contracts with production, each once, with the other party; a party
// missing from the partners leaves its contract out. The filters do not
// restrict this list.
ui::report_results contracts(const ui::report_filters&, db::connection& conn) {
    // Each part is coalesced because a single null could make the whole name null. The separating
    // spaces stay even when a part is empty.
    const QString name = conn.sql().concat(
        {QStringLiteral("trim(coalesce(p.family, ''))"), QStringLiteral("' '"), QStringLiteral("trim(coalesce(p.name, ''))"),
         QStringLiteral("' '"), QStringLiteral("trim(coalesce(p.laghab, ''))")});
    // EXISTS only asks whether a final, not void card is there, so a contract with five cards
    // still gives one row, where a join to the cards would give five. The g.* brings the number,
    // date and no fields that the upper grid shows.
    return {conn.query(QStringLiteral("SELECT g.*, ") + name +
                           // The contracts lead and find each person by index, never a walk
                           // of every partner (CROSS JOIN keeps the order on the embedded database).
                           QStringLiteral(" AS person_name, coalesce(p.no_person, 0) AS no_person FROM gharar_sanad g "
                                          "CROSS JOIN file_person p WHERE p.serial = g.person AND p.company = g.company "
                                          "AND g.company = ? AND EXISTS (SELECT 1 FROM tolid_generate c "
                                          "WHERE c.company = g.company AND c.final = 1 AND c.batel = 0 "
                                          "AND c.gharar = g.number) ORDER BY g.serial"),
                       {company()})};
}

// The contract on the upper grid's current row.
QString current_contract(const ui::report_form& form) {
    ui::item_grid* upper = form.grid(0);
    // A negative row, meaning none is current, is read as the first row.
    const int row = std::max(0, upper->acting_row());
    return upper->cell(row, upper->column_of(QStringLiteral("number"))).trimmed();
}

// The products of the contract's cards under the filters as they stand:
// both dates always bound the range, as text.
db::row_set products(const ui::report_filters& f, db::connection& conn, const QString& contract) {
    ui::condition c;
    // Comparing dates as text follows the calendar only while they are written year first with
    // fixed widths.
    c.add(QStringLiteral("c.final = 1 AND c.batel = 0 AND c.date BETWEEN ? AND ?"),
          {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    if (f.filled(QStringLiteral("mtabag")))
        c.add(QStringLiteral("p.tabag = ?"), {f.text(QStringLiteral("mtabag")).trimmed()});
    if (f.filled(QStringLiteral("mgroup")))
        c.add(QStringLiteral("p.band = ?"), {f.text(QStringLiteral("mgroup")).trimmed()});
    c.add(QStringLiteral("c.gharar = ?"), {contract});
    // The company's placeholder comes before the condition's in the SQL, so its value must lead.
    // The others follow in the order they were added: both dates, class, group, contract.
    QVariantList values{company()};
    values += c.params();
    return conn.query(
        product_cost_select() + QStringLiteral(" FROM tolid_generate c "
                       "JOIN stock_part p ON p.number = c.part AND p.company = c.company WHERE c.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY p.unit, p.name, p.number ORDER BY ") +
            conn.sql().code(QStringLiteral("p.number")),
        values);
}

// The upper grid's cell at a position counted the way the printed header
// counts them (from the left: kind 0, party 1, date 2, number 3), so a
// layout file that moves the columns moves what prints.
QString upper_cell(const ui::report_form& form, int position) {
    ui::item_grid* upper = form.grid(0);
    const int row = std::max(0, upper->acting_row());
    // With four columns, position 3 gives visual column 0 and position 1 gives visual column 2.
    // logicalIndex then finds the column that now stands there, which in the declared order is the
    // number and the party.
    const int visual = upper->columnCount() - 1 - position;
    return upper->cell(row, upper->horizontalHeader()->logicalIndex(visual));
}

list_print contract_print() {
    list_print m = product_cost_print(layout_name, QStringLiteral("unit"), QStringLiteral("واحد كالا"),
                                      QStringLiteral("گزارش محصولات توليد شده براي قراردادها"));
    // Leaves room for a third caption line at 2400, below those at 1800 and 2100, for the contract
    // and its party.
    m.header_height = 3015;
    m.captions = {{QStringLiteral("mtabag"), QStringLiteral(":طبقه كالا "), 6700, 1800, 2000, 8720, 850},
                  {QStringLiteral("mgroup"), QStringLiteral(":گروه كالا"), 6700, 2100, 2000, 8720, 850},
                  {QStringLiteral("mgharar"), QStringLiteral(":شماره قرارداد "), 10500, 2400, 1000, 11526, 1000},
                  {QStringLiteral("mperson"), QStringLiteral(":طرف قرارداد"), 6700, 2400, 2000, 8720, 850}};
    return m;
}

}  // namespace

ui::report_declaration contract_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("گزارش تحليلي توليد براي قرارداد & توليد ");
    // Only the first two filters are used, picked by position, so this relies on the panel's
    // order. They are the ones that products reads as mtabag and mgroup.
    std::vector<ui::filter_spec> parts = part_filter_panel();  // class, group, code, collection
    parts[0].label.clear();
    parts[1].label.clear();
    d.filters = {ui::date_range(), parts[0], parts[1]};
    d.default_dates = card_dates;
    ui::grid_spec upper;
    upper.name = QStringLiteral("SSDBGrid1");
    upper.columns = {{QStringLiteral("number"), QStringLiteral("شماره قرارداد"), 1500},
                     {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                     {QStringLiteral("person_name"), QStringLiteral("نام طرف قرارداد"), 3500},
                     {QStringLiteral("no"), QStringLiteral("نوع قرارداد"), 1500}};
    ui::grid_spec lower;
    lower.name = QStringLiteral("SSDBGrid2");
    lower.columns = {{QStringLiteral("part"), QStringLiteral("كد محصول"), 1500},
                     {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                     {QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                     {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1400},
                     {QStringLiteral("pert"), QStringLiteral("ميزان پرت توليد"), 1400},
                     {QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 1400}};
    const QString format = QStringLiteral("###,##0.0");
    // The fee is an average per unit, so it gets no total.
    lower.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity"), format},
                    {QStringLiteral("pert"), QStringLiteral("sum_pert"), format}};
    lower.blank_zero = {QStringLiteral("fee"), QStringLiteral("pert"), QStringLiteral("quantity")};
    lower.trimmed = {QStringLiteral("unit"), QStringLiteral("part_name")};
    // The order gives the grids their indexes: current_contract and upper_cell read grid 0, and
    // the detail below fills grid 1.
    d.grids = {upper, lower};
    d.compute = contracts;
    // The contract list depends on no filter, so it can be filled before the user enters anything.
    d.calculate_at_load = true;
    d.detail.grid = 1;
    d.detail.read_aside = [](const ui::report_filters& f, const ui::report_form& form) {
        // The contract is read from the form now and stored with a copy of the filters. The
        // returned function needs only a connection and touches no widget, and moving to another
        // row afterwards does not change which contract it reads.
        return [f, contract = current_contract(form)](db::connection& conn) { return products(f, conn, contract); };
    };
    return d;
}

report::layout contract_layout() { return list_print_layout(contract_print()); }

void register_contract_report() {
    register_report_form(form_name, contract_declaration);
    report_print print{layout_name,
                       form_name,
                       1,
                       range_header(),
                       {QStringLiteral("quantity"), QStringLiteral("pert"), QStringLiteral("fee")},
                       [](tools::report_frame& frame, const ui::report_form& form) {
                           print_part_captions(frame, form);
                           // The names must match the captions in contract_print, and the
                           // positions are those explained at upper_cell: 3 for the number and 1
                           // for the party.
                           frame.set_filter(QStringLiteral("mgharar"), upper_cell(form, 3));
                           frame.set_filter(QStringLiteral("mperson"), upper_cell(form, 1));
                       }};
    // A contract without products in the range still prints its header.
    print.rows_grid = 0;
    register_report_print(std::move(print), contract_layout);
}

}  // namespace production_reports
