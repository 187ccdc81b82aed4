/*
 * Sets the costs carried by production cards against the ledger, and lists the ledger accounts
 * charged to a centre. In the first report, centre_costs runs a card query per cost kind and puts
 * that kind's ledger balance beside the result. The second is a master and detail pair:
 * card_centres fills the first grid, and the acting row there decides which centre centre_accounts
 * reads for the second. Field names tie the parts together, so a query's columns, the grid columns
 * and the print columns have to be spelt alike. Registration at the end connects the form names,
 * declarations and layouts.
 */
#include "production_reports/costs/centre_cost_reports.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "production/costing/cost_elements.h"
#include "production/costing/costing.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

namespace production_reports {

namespace {

using production::cost_element;

// Read from the login state on every call, so a query uses the company that is active when it
// runs.
int company() { return startup::login_state().active_company; }

// A print name is its form's name with "_rep" added; registration pairs the two through these
// constants.
const QString kinds_form = QStringLiteral("tolid_center_expense");
const QString kinds_rep = QStringLiteral("tolid_center_expense_rep");
const QString accounts_form = QStringLiteral("tolid_center_tahlil_expense");
const QString accounts_rep = QStringLiteral("tolid_center_tahlil_expense_rep");
const QString money = QStringLiteral("###,###");

// The cost kinds of the cards' expense lines set against the ledger, in the
// report's order: caption (with its blanks), expense kind, element.
struct cost_kind {
    QString caption;
    // Matched against no_expense of the card expense lines, while `element` selects the ledger
    // side. The two have to describe the same kind, or the deviation compares unlike costs.
    int no_expense;
    cost_element element;
};
const std::array<cost_kind, 4>& cost_kinds() {
    // Built once, on the first call, and kept afterwards, so the returned reference outlives the
    // call.
    static const std::array<cost_kind, 4> kinds{{
        {QStringLiteral("هزينه هاي عملياتي"), 1, cost_element::amal},
        {QStringLiteral(" هزينه هاي سربار"), 2, cost_element::sarbar},
        {QStringLiteral(" هزينه هاي استهلاك"), 3, cost_element::astah},
        {QStringLiteral(" هزينه هاي ساير"), 4, cost_element::sayar},
    }};
    return kinds;
}

// Per kind and centre of the final, non-void cards: the standard cost, the
// kind's company-wide ledger balance (the same on every centre row) and the
// signed balance less the standard cost.
ui::report_results centre_costs(const ui::report_filters& f, db::connection& conn) {
    using db::decimal;
    const int co = company();
    // The same two bounds go to the card query and to the ledger balance, so both sides of the
    // comparison are asked for one period. In the card query BETWEEN takes in both end dates.
    const production::costing::date_range range{f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))};
    std::vector<QVariantList> rows;
    for (const cost_kind& k : cost_kinds()) {
        // Values bind by position: the expense kind, the two dates, then the company for cards,
        // centres and expense lines. Testing the company on all three tables keeps another
        // company's rows with the same serial or centre code out of the sum.
        const db::row_set centres = conn.query(
            QStringLiteral("SELECT s.center, c.center_name, coalesce(sum(e.amount), 0) "
                           "FROM tolid_generate s JOIN tolid_generate_expense e ON e.serial = s.serial "
                           "JOIN center c ON c.center_code = s.center "
                           "WHERE s.batel = 0 AND s.final = 1 AND e.no_expense = ? AND s.date BETWEEN ? AND ? "
                           "AND s.company = ? AND c.company = ? AND e.company = ? "
                           "GROUP BY s.center, c.center_name ORDER BY ") +
                conn.sql().code(QStringLiteral("s.center")),
            {k.no_expense, range.first, range.last, co, co, co});
        // A kind without card lines in the range adds no row, even when its ledger balance is not
        // zero, and its balance is not queried.
        if (centres.record_count() == 0)
            continue;
        // Fetched once per kind, outside the row loop, because the balance does not depend on the
        // centre.
        const decimal ledger = production::costing::ledger_element_balance(conn, co, k.element, range);
        for (const QVariantList& r : centres.rows()) {
            const decimal standard = decimal::from_variant(r.value(2));
            // With a balance of 500 and a standard cost of 300 the row holds 300, 500 and a
            // deviation of 200; a standard cost of 650 makes the deviation -150.
            rows.push_back({k.caption, r.value(0), r.value(1), standard.to_variant(), ledger.abs().to_variant(),
                            (ledger - standard).to_variant()});
        }
    }
    // The names follow the order in which the values were pushed: caption, centre code, centre
    // name, standard cost, balance, deviation. A value added to the rows needs its name at the
    // same position.
    return {db::row_set::of({QStringLiteral("moein_name"), QStringLiteral("center"), QStringLiteral("center_name"),
                             QStringLiteral("amount"), QStringLiteral("add_amount"), QStringLiteral("sum_amount")},
                            std::move(rows))};
}

// The centres the cards carry, whatever their date and state.
ui::report_results card_centres(const ui::report_filters&, db::connection& conn) {
    const int co = company();
    // DISTINCT reduces the many cards of a centre to one row, and ORDER BY 1 sorts on the first
    // selected column, the centre code. The upper-case aliases are the names that the master grid,
    // the detail lookup and the print heading ask for.
    return {conn.query(QStringLiteral("SELECT DISTINCT s.center AS CENTER_CODE, c.center_name AS CENTER_NAME "
                                      "FROM tolid_generate s JOIN center c ON c.center_code = s.center "
                                      "WHERE s.company = ? AND c.company = ? ORDER BY 1"),
                       {co, co})};
}

// The cost elements' level-4 accounts charged to the master's current
// centre in the range, final vouchers or not, each with its absolute balance.
db::row_set centre_accounts(const ui::report_filters& f, db::connection& conn, const QString& centre) {
    const int co = company();
    // concat is given SQL fragments, so the slash carries its own SQL quotes. Parts 12 and 345
    // give 12/345, the form in which the line is compared with hasab_hasab.number and with the
    // finding table's moein.
    const QString account =
        conn.sql().concat({QStringLiteral("sr.number3"), QStringLiteral("'/'"), QStringLiteral("sr.number4")});
    // abs stands outside the sum, so an account's debits and credits are netted first: debits of
    // 100 and credits of 30 give 70, and so do debits of 30 and credits of 100. The finding table
    // is tested with IN instead of being joined, so an account listed under several purposes does
    // not count its lines repeatedly. BETWEEN includes its upper bound, hence the minus one that
    // leaves unabsorbed_purpose out. Values bind by position: dates, centre, finding company,
    // purposes, then the three remaining companies.
    return conn.query(
        QStringLiteral("SELECT abs(sum(sr.debit - sr.credit)) AS amount, h.name AS moein_name, h.number AS moein "
                       "FROM hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial "
                       "JOIN hasab_hasab h ON h.number = ") +
            account +
            QStringLiteral(" AND h.level_hasab = 4 "
                           "WHERE s.date BETWEEN ? AND ? AND sr.center = ? AND ") +
            account +
            QStringLiteral(" IN (SELECT trim(x.moein) FROM hasab_finding x WHERE x.company = ? AND x.no_sanad BETWEEN ? AND ?) "
                           "AND s.company = ? AND sr.company = ? AND h.company = ? "
                           "GROUP BY h.name, h.number ORDER BY ") +
            conn.sql().code(QStringLiteral("h.number")),
        {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2")), centre, co,
         production::first_finding_purpose, production::unabsorbed_purpose - 1, co, co, co});
}

// A portrait list `width` twips wide: the company lines and the title
// centred, the dates at the right.
list_print centre_list(const QString& layout, int width) {
    list_print m;
    m.layout = layout;
    m.print_width = width;
    m.detail_height = 350;
    // The subtracted figures are the widths of the centred blocks, and half of what remains is the
    // left margin. At a width of 11000 the title starts at (11000 - 3540) / 2 = 3730.
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3540) / 2;
    // Leaves 536 twips at the right edge. The first column of both layouts ends exactly here: 9464
    // + 1000 = 10464 at width 11000, and 6464 + 2000 = 8464 at width 9000. A new offset means
    // moving those columns too.
    m.radif_x = width - 536;
    m.date_x = width - 2600;
    m.date_caption_x = width - 1550;
    m.page_x = width / 2 + 400;
    m.page_y = 400;
    m.title_text = QStringLiteral("گزارش مقايسه توليد مراكز");
    return m;
}

}  // namespace

ui::report_declaration centre_cost_declaration() {
    ui::report_declaration d =
        card_range_report(kinds_form, QStringLiteral("گزارش تحليلي هزينه هاي مراكز بريز مجموع هزينه & توليد "));
    ui::grid_spec g;
    g.columns = {{QStringLiteral("center"), QStringLiteral("مركز"), 900},
                 {QStringLiteral("center_name"), QStringLiteral("نام مركز"), 2200},
                 {QStringLiteral("moein_name"), QStringLiteral("مجموع هزينه"), 2200},
                 {QStringLiteral("amount"), QStringLiteral("هزينه استاندارد"), 1600},
                 {QStringLiteral("add_amount"), QStringLiteral("هزينه واقعي"), 1600},
                 {QStringLiteral("sum_amount"), QStringLiteral("انحراف"), 1600}};
    for (const char* field : {"amount", "add_amount", "sum_amount"}) {
        g.formats[QString::fromLatin1(field)] = money;
        g.blank_zero << QString::fromLatin1(field);
    }
    // Each pair is a summed field and the label of its total. The label sum_amount belongs to the
    // total of `amount`, so the total of the field sum_amount goes to sum_amount_col. The first
    // pair is spelt out because the list's element type is deduced from it.
    for (const auto& [field, label] : {std::pair{"amount", "sum_amount"}, {"add_amount", "sum_amount_add"},
                                       {"sum_amount", "sum_amount_col"}}) {
        ui::total_spec t{QString::fromLatin1(field), QString::fromLatin1(label), money};
        t.format_empty = true;
        g.totals.push_back(t);
    }
    d.grids = {g};
    d.compute = centre_costs;
    return d;
}

report::layout centre_cost_layout() {
    list_print m = centre_list(kinds_rep, 11000);
    // The columns are laid from right to left, each ending where the one before it starts: 7364 +
    // 2100 = 9464, and at the far end 14 + 1750 = 1764. Changing a width shifts the columns after
    // it.
    m.columns = {column(QStringLiteral("center"), QStringLiteral("كد مركز"), 9464, 1000),
                 column(QStringLiteral("center_name"), QStringLiteral("نام مركز"), 7364, 2100),
                 column(QStringLiteral("moein_name"), QStringLiteral("مجموع هزينه"), 5264, 2100),
                 column(QStringLiteral("amount"), QStringLiteral("هزينه استاندارد"), 3514, 1750),
                 column(QStringLiteral("add_amount"), QStringLiteral("هزينه واقعي"), 1764, 1750),
                 column(QStringLiteral("sum_amount"), QStringLiteral("انحراف"), 14, 1750)};
    total_columns(m.columns, {"amount", "add_amount", "sum_amount"});
    // Same place and width as the moein_name column, so the caption stands directly beside the
    // total of `amount`, which ends at 5264.
    m.total_caption_x = 5264;
    m.total_caption_width = 2100;
    return list_print_layout(m);
}

ui::report_declaration centre_account_declaration() {
    ui::report_declaration d =
        card_range_report(accounts_form, QStringLiteral("گزارش تحليلي هزينه هاي مراكز بريز حسابها & توليد "));
    ui::grid_spec centres;
    centres.columns = {{QStringLiteral("CENTER_CODE"), QStringLiteral("کد مرکز"), 1200},
                       {QStringLiteral("CENTER_NAME"), QStringLiteral("نام مرکز"), 2500}};
    ui::grid_spec accounts;
    accounts.name = QStringLiteral("SSDBGrid2");
    accounts.columns = {{QStringLiteral("moein"), QStringLiteral("كد معين"), 1500},
                        {QStringLiteral("moein_name"), QStringLiteral("نام معين"), 3000},
                        {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1600}};
    accounts.formats[QStringLiteral("amount")] = money;
    accounts.blank_zero = {QStringLiteral("amount")};
    accounts.totals = {{QStringLiteral("amount"), QStringLiteral("sum_amount"), money}};
    d.grids = {centres, accounts};
    // The centre list takes nothing from the filters, so it can be filled as the form loads; the
    // dates matter to the detail query alone.
    d.compute = card_centres;
    d.calculate_at_load = true;
    d.calculate_button_idle = true;
    // An index into d.grids: the detail rows go to the second grid. Reordering the grids also
    // affects the form.grid(0) lookups and the grid index in the print registration.
    d.detail.grid = 1;
    d.detail.on_column_move = true;
    // Works in two steps. The outer function reads the acting centre from the form; the function
    // it returns holds its own filters and centre and needs just a connection, so the query does
    // not touch the form.
    d.detail.read_aside = [](const ui::report_filters& f, const ui::report_form& form) {
        ui::item_grid* centres = form.grid(0);
        const int row = centres->acting_row();
        // A negative row means that no centre is current; the centre is then left as an empty
        // string and no cell is read.
        QString centre = row < 0 ? QString() : centres->cell(row, centres->column_of(QStringLiteral("CENTER_CODE")));
        return [f, centre = std::move(centre)](db::connection& conn) { return centre_accounts(f, conn, centre); };
    };
    return d;
}

report::layout centre_account_layout() {
    list_print m = centre_list(accounts_rep, 9000);
    m.columns = {column(QStringLiteral("moein"), QStringLiteral("كد معين"), 6464, 2000),
                 column(QStringLiteral("moein_name"), QStringLiteral("نام معين"), 2964, 3500),
                 column(QStringLiteral("amount"), QStringLiteral("مبلغ"), 964, 2000)};
    total_columns(m.columns, {"amount"});
    // Starts with the moein_name column but takes 1500 of its 3500 twips, next to the amount total
    // that ends at 2964.
    m.total_caption_x = 2964;
    m.total_caption_width = 1500;
    // The text shown here is set under the same name, Mcenter_name, by the callback in the print
    // registration.
    m.captions = {{QStringLiteral("Mcenter_name"), QStringLiteral(": نام مركز"), 4500, 1500, 2500, 7050, 850}};
    return list_print_layout(m);
}

void register_centre_cost_reports() {
    register_report_form(kinds_form, centre_cost_declaration);
    register_report_print({kinds_rep, kinds_form, 0, range_header(),
                           {QStringLiteral("amount"), QStringLiteral("add_amount"), QStringLiteral("sum_amount")}, {}},
                          centre_cost_layout);

    register_report_form(accounts_form, centre_account_declaration);
    // The index 1 selects the accounts grid, whose fields are the ones this layout prints.
    register_report_print({accounts_rep, accounts_form, 1, range_header(), {QStringLiteral("amount")},
                           [](tools::report_frame& frame, const ui::report_form& form) {
                               // The centre is not a field of the printed rows, so its name comes
                               // from the acting row of the master grid when the callback runs,
                               // and stays empty without such a row.
                               ui::item_grid* centres = form.grid(0);
                               const int row = centres->acting_row();
                               frame.set_filter(QStringLiteral("Mcenter_name"),
                                                row < 0 ? QString()
                                                        : centres->cell(row, centres->column_of(QStringLiteral("CENTER_NAME"))));
                           },
                           0},
                          centre_account_layout);
}

}  // namespace production_reports
