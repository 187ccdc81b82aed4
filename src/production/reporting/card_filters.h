#pragma once

#include "platform/ui/report/report_form.h"

#include <array>

// The filter panel of the report forms over finalised production cards:
// card numbers, quantities, waste, production dates (MDATE1/MDATE2, always
// applied), expiry dates, unit cost, product, raw material, product and
// waste stores, centre, project, contract (with its partner), machine and
// batch. One declaration serves every such form; the forms differ in which
// rows their look-ups offer and in the names of their "تا" buttons.
//
//     ui::report_declaration d;
//     d.filters = card_filter_panel(card_lists::deviation, {"SSCommand5", ...});
//     d.compute = [](const ui::report_filters& f, db::connection& conn) {
//         const ui::condition c = card_condition(f, company);
//         return ui::report_results{conn.query("SELECT ... " + card_rows_from() + c.where(), c.params())};
//     };
namespace production_reports {

// Which rows the look-ups offer.
enum class card_lists {
    // Products and raw materials active in the parts list, every centre,
    // production contracts ("توليد").
    estimate,
    // Products with a formula, materials used in a formula, production
    // centres (list 3), sales contracts ("فروش").
    deviation,
    // As for the deviation, with production contracts ("توليد").
    cost_price,
};

// The "تا" buttons of the six pairs: card numbers, quantities, waste,
// production dates, expiry dates, unit costs.
using copy_buttons = std::array<QString, 6>;

// The main date range's boxes.
struct date_boxes {
    QString from = QStringLiteral("MDATE1");
    QString to = QStringLiteral("MDATE2");
};

std::vector<ui::filter_spec> card_filter_panel(card_lists lists, const copy_buttons& buttons,
                                               const date_boxes& dates = {});

// The condition over the cards `c` of the company: final, not void, dated in
// the production dates, then every filled filter in the panel's order. The
// quantity and unit-cost bounds count as whole numbers; a bound that is no
// number lists no card. The raw material picks the cards with a line of it,
// or, given `material_line` (a line's part column), only such lines.
ui::condition card_condition(const ui::report_filters& f, int company, const date_boxes& dates = {},
                             const QString& material_line = {});

// "FROM ... WHERE " of the listing: each card `c` with its product `p` and
// its product store `s`, reached only through at least one raw-material line
// of its own (a card without one is never listed); follow it with the
// condition. The company enters once more, first, as a parameter.
QString card_rows_from();

// m_sanad of a card listing: the current row's card (its `tolid`) in the
// production card form; nothing with an empty grid.
void open_current_card(ui::report_form& form);
// The same for a listing that names the card in `field` of grid `grid`.
void open_row_card(ui::report_form& form, const QString& field, int grid = 0);

// A report over a range of card dates alone: named `name` and captioned,
// its one filter the date range (mdate1, mdate2), which opens on the card
// range's default dates.
ui::report_declaration card_range_report(const QString& name, const QString& caption);

// The grid columns every listing of cards starts with: card, date, product
// code and name, product store, quantity, cost price per unit.
std::vector<ui::result_column> card_columns();
// The detail of a card beyond card_columns(), in this order: project and
// its name, expiry date, batch, machine number and name, contract, centre
// and its name. `hidden` keeps them in the rows without ever showing them.
std::vector<ui::result_column> card_detail_columns(bool hidden);
// Their select list over the card `c`: the names are looked up by their
// codes in the card's company; a code without an entry gives empty names.
QString card_detail_select();
// The listing: "SELECT c.tolid, c.date, c.part, part_name, stock_name,
// c.quantity, c.tamam, " followed by `more` (the listing's own columns), over
// the cards of the filter, ordered by card number.
ui::report_results card_listing(const ui::report_filters& f, db::connection& conn, const QString& more,
                                const date_boxes& dates = {});

}  // namespace production_reports

namespace production_reports {

// The estimate comparison list (the list tab of the estimated calculation):
// the finalised cards of the filter with their actual and estimated cost
// prices and the difference in percent (100 − actual / estimate × 100, 0
// without an estimate), ordered by card number; the totals under it add
// the prices of one unit of each listed card, unweighted.
ui::report_declaration estimate_list_declaration();
// The list's optional columns: each check box shows its group of columns
// with their widths in twips; one group at a time.
struct column_group {
    QString box;
    QString caption;
    std::vector<std::pair<QString, int>> columns;
};
const std::vector<column_group>& estimate_column_groups();
// The percent of the totals: 0 when the estimates total 0.
QString estimate_percent_text(const QString& actual_total, const QString& estimate_total);

}  // namespace production_reports
