/*
 * Lists production per product on two pages, one split by expiry date and one by lot number. Both
 * pages use the same filters, select list, grid builder and print builder; only the grouping key,
 * its heading and the label suffix differ. compute() queries just the page in front and leaves the
 * other result empty. Page 0 is expiry and page 1 lots, and this numbering must agree in the tabs,
 * grids, results and print registrations.
 */
#include "production_reports/hub/expiry_report.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_part_expire");
const QString expiry_rep = QStringLiteral("tolid_part_expire_rep");
const QString lot_rep = QStringLiteral("tolid_part_expire1_rep");

// Read at each call, so a query uses the company that is active when it runs.
int company() { return startup::login_state().active_company; }

// Every filled filter, shared by both pages. Store codes compare as numbers
// (01 is 1) without a cast a stray code could break: both sides lose their
// leading zeros. Lots compare as text in code-point order.
ui::condition expiry_condition(const ui::report_filters& f, db::connection& conn) {
    // Starts with a fixed condition, so the where text is never empty and compute() can put it
    // straight after an AND. Each later filter adds its text and its values together, which keeps
    // placeholders and parameters in step.
    ui::condition c;
    c.add(QStringLiteral("c.final = 1 AND c.batel = 0"));
    const QVariant store = f.key(QStringLiteral("stock_list"));
    if (!store.isNull())
        c.add(QStringLiteral("ltrim(trim(c.stock), '0') = ltrim(trim(?), '0')"), {store.toString()});
    // The part filters refer to the alias p, so a query that uses this condition must join
    // stock_part under that name, as well as having the cards as c.
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("c.part"), company());
    // Both bounds are included and either may be left empty. The comparison is by text, so lot
    // '10' sorts before lot '9'.
    const QString lot = conn.sql().code(QStringLiteral("c.lot_number"));
    if (f.filled(QStringLiteral("mlot1")))
        c.add(lot + QStringLiteral(" >= ?"), {f.text(QStringLiteral("mlot1")).trimmed()});
    if (f.filled(QStringLiteral("mlot2")))
        c.add(lot + QStringLiteral(" <= ?"), {f.text(QStringLiteral("mlot2")).trimmed()});
    // Expiry and production dates are independent ranges; a card must meet both when both are
    // filled.
    c.add_date_bounds(QStringLiteral("c.expire_date"), f, QStringLiteral("mexpire_date1"),
                      QStringLiteral("mexpire_date2"));
    c.add_date_bounds(QStringLiteral("c.date"), f, QStringLiteral("mdate1"), QStringLiteral("mdate2"));
    return c;
}

// The page in front's rows: per product and `key`, the sums and the average
// cost rounded half away from zero (none when the quantities add up to 0).
ui::report_results compute(const ui::report_filters& f, db::connection& conn) {
    // Only the text "1" selects the lots; anything else gives the expiry page.
    const bool lots = f.text(QStringLiteral("SSTab1")) == QLatin1String("1");
    const QString key = lots ? QStringLiteral("c.lot_number") : QStringLiteral("c.expire_date");
    const ui::condition c = expiry_condition(f, conn);
    // The company's placeholder stands before the condition's in the WHERE, so its value must be
    // first in the list.
    QVariantList values{company()};
    values += c.params();
    // The key is added both to the select list and to the GROUP BY. Its column name, expire_date
    // or lot_number, is the field that the page's grid and print look up.
    const db::row_set rows = conn.query(
        product_cost_select() + QStringLiteral(", ") + key +
            QStringLiteral(" FROM tolid_generate c JOIN stock_part p ON p.number = c.part AND p.company = c.company "
                           "WHERE c.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY p.unit, p.name, p.number, ") + key + QStringLiteral(" ORDER BY ") +
            conn.sql().code(QStringLiteral("p.number")) + QStringLiteral(", ") + conn.sql().code(key),
        values);
    // The results go by position to the grids in expiry_declaration: first expiry, then lots. The
    // page not in front gets an empty set, so the place of the other one doesn't shift.
    if (lots)
        return {db::row_set(), rows};
    return {rows, db::row_set()};
}

// `key` must be the bare column name of the query's grouping key. `suffix` keeps the total labels
// of the two pages apart: sum_quantity on the first, sum_quantity1 on the second.
ui::grid_spec page_grid(const QString& name, int tab, const QString& key, const QString& heading,
                        const QString& suffix) {
    ui::grid_spec g;
    g.name = name;
    g.tab = tab;
    g.columns = {{QStringLiteral("part"), QStringLiteral("كد محصول"), 1500},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                 {key, heading, 1300},
                 {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1400},
                 {QStringLiteral("pert"), QStringLiteral("ميزان پرت توليد"), 1400},
                 {QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 1400},
                 {QStringLiteral("unit"), QStringLiteral("واحد"), 800, true}};
    const QString format = QStringLiteral("###,##0.0");
    g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity") + suffix, format},
                {QStringLiteral("pert"), QStringLiteral("sum_pert") + suffix, format}};
    g.blank_zero = {QStringLiteral("fee"), QStringLiteral("pert"), QStringLiteral("quantity")};
    g.blue_above_zero = QStringLiteral("fee");
    return g;
}

}  // namespace

QString product_cost_select() {
    return QStringLiteral("SELECT CASE WHEN sum(c.quantity) = 0 THEN NULL "
                          "ELSE CAST(round(sum(c.amount) * 1.0 / sum(c.quantity)) AS BIGINT) END AS fee, "
                          "sum(c.quantity) AS quantity, sum(c.pert) AS pert, p.unit, p.name AS part_name, "
                          "p.number AS part");
}

list_print product_cost_print(const QString& layout, const QString& key, const QString& heading,
                              const QString& title) {
    list_print m;
    m.layout = layout;
    m.print_width = 12630;
    m.detail_height = 350;
    // Centres blocks of width 5955 and 3540 on the page width of 12630; the integer division gives
    // 3337 and 4545. The three uses of 12630 have to change together.
    m.company_x = (12630 - 5955) / 2;
    m.title_x = (12630 - 3540) / 2;
    m.radif_x = 12062;
    m.date_x = 10500;
    m.date_caption_x = 11526;
    const QString figures = QStringLiteral("###,###.##");
    // The cells touch each other from right to left: 10222 + 1840 is radif_x, 6972 + 3250 is
    // 10222, and so on down to 132. A change of one width therefore moves every cell on one side
    // of it.
    m.columns = {column("part", "كد محصول", 10222, 1840), column("part_name", "نام محصول", 6972, 3250),
                 column(key, heading, 5262, 1710), column("quantity", "ميزان توليد", 3552, 1710, figures),
                 column("pert", "ميزان پرت", 1842, 1710, figures), column("fee", "في متوسط توليد", 132, 1710, figures)};
    // Relies on the part code being the first column in the list above.
    m.columns[0].left = true;
    // The average cost is left out of the totals, since averages of different products don't add
    // up to a meaningful figure. The total caption below takes the place and width of the key
    // column, just right of the quantity.
    total_columns(m.columns, {"quantity", "pert"});
    m.total_caption_x = 5262;
    m.total_caption_width = 1710;
    m.page_x = 6715;
    m.page_y = 750;
    m.footer_height = 1100;
    m.title_text = title;
    return m;
}

ui::report_declaration expiry_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("گزارش ميزان توليد بر اساس تاريخ اعتبار & توليد ");
    // The entries are picked by index, so a change in the order of part_filter_panel() would put
    // these labels on the wrong filters. The window shows them in another order: the code first,
    // then class, group and collection.
    std::vector<ui::filter_spec> parts = part_filter_panel();  // class, group, code, collection
    parts[2].label = QStringLiteral("كد محصول");
    parts[3].headings = {QStringLiteral("كد"), QStringLiteral("نام مجموع كالا")};
    d.filters = {ui::date_pair(QStringLiteral("mdate1"), QStringLiteral("mdate2"), QStringLiteral("از تاريخ توليد"),
                               QStringLiteral("SSCommand4")),
                 ui::list_filter(QStringLiteral("stock_list"), QStringLiteral("انبار محصول"), store_list, 1, 0,
                                 {QStringLiteral("نام انبار"), QStringLiteral("كد انبار")}),
                 parts[2],
                 parts[0],
                 parts[1],
                 parts[3],
                 ui::text_pair(QStringLiteral("mlot1"), QStringLiteral("mlot2"), QStringLiteral("از سري ساخت"),
                               QStringLiteral("SSCommand5"), 20),
                 ui::date_pair(QStringLiteral("mexpire_date1"), QStringLiteral("mexpire_date2"),
                               QStringLiteral("از تاريخ اعتبار"), QStringLiteral("SSCommand3"))};
    // Applies to the expiry date pair because that pair is last in the list. A filter added after
    // it would take this setting instead.
    d.filters.back().validated = false;
    d.default_dates = card_dates;
    // The order gives the page numbers: the first tab is 0 and the second 1, the value that
    // compute() tests and the tab number that each grid gets.
    d.tabs = {QStringLiteral("تاريخ اعتبار"), QStringLiteral("سري ساخت")};
    ui::grid_spec expiry = page_grid(QStringLiteral("SSDBGrid2"), 0, QStringLiteral("expire_date"),
                                     QStringLiteral("تاريخ اعتبار"), QString());
    // These two settings are for the expiry page only; the lot page keeps what page_grid() sets.
    expiry.blank_zero << QStringLiteral("expire_date");
    expiry.trimmed = {QStringLiteral("part_name")};
    d.grids = {expiry, page_grid(QStringLiteral("SSDBGrid3"), 1, QStringLiteral("lot_number"),
                                 QStringLiteral("سري ساخت"), QStringLiteral("1"))};
    d.compute = compute;
    return d;
}

report::layout expiry_layout() {
    return list_print_layout(product_cost_print(expiry_rep, QStringLiteral("expire_date"), QStringLiteral("تاريخ اعتبار"),
                                        QStringLiteral("گزارش محصولات توليد شده با تاريخ اعتبار")));
}

report::layout expiry_lot_layout() {
    return list_print_layout(product_cost_print(lot_rep, QStringLiteral("lot_number"), QStringLiteral("سري ساخت"),
                                        QStringLiteral("گزارش محصولات توليد شده با تاريخ سري ساخت")));
}

void register_expiry_report() {
    register_report_form(form_name, expiry_declaration);
    // Must name fields of product_cost_select(), which both pages share.
    const QStringList per_record{QStringLiteral("quantity"), QStringLiteral("pert"), QStringLiteral("fee")};
    // The third value, 0 here and 1 for the lots, follows the page order, so each layout prints
    // the rows of its own page.
    register_report_print({expiry_rep, form_name, 0, range_header(), per_record, {}}, expiry_layout);
    register_report_print({lot_rep, form_name, 1, range_header(), per_record, {}}, expiry_lot_layout);
}

}  // namespace production_reports
