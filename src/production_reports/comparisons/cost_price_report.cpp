/*
 * Lists production cards with their monthly and periodic cost prices, or sums their quantities per
 * product and periodic cost price. One tick box chooses between the two statements in the
 * computation, and the step after it reads the same box to clear the total. Both results go to the
 * same grid, whose columns are the wider set of the card list. Each kind of result has its own
 * print layout, and both prints are registered on the one form.
 */
#include "production_reports/comparisons/cost_price_report.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QLabel>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_scale_tamam");
const QString cards_rep = QStringLiteral("tolid_scale_tamam_rep");
const QString products_rep = QStringLiteral("tolid_scale_tamam1_rep");
// Names the tick box where it is declared, where the statement is chosen and where the total is
// cleared.
const QString only_periodic = QStringLiteral("only_doreh");

int company() { return startup::login_state().active_company; }

// The result is read straight from the cards, with no work table of a fixed
// name that two workstations computing at once would overwrite.
ui::report_results compute(const ui::report_filters& f, db::connection& conn) {
    // Both branches share one condition and one list of values, so the same filters select the
    // cards whichever result is shown.
    const int co = company();
    const ui::condition c = card_condition(f, co);
    // Values are bound in the order of their placeholders. The company comes first because its
    // placeholder stands before those of the filters' condition; a new placeholder must have its
    // value at the matching place.
    QVariantList values{co};
    values += c.params();
    // Grouping by cost price as well as product keeps different prices apart. Cards of one product
    // with 10 and 5 units at 500 and 4 units at 520 give two rows, with quantities 15 and 4. These
    // rows have no card number, date or monthly price.
    if (f.ticked(only_periodic))
        return {conn.query(QStringLiteral("SELECT c.tamam_doreh, coalesce(sum(c.quantity), 0) AS quantity, c.part, "
                                          "p.name AS part_name") +
                               card_rows_from() + c.where() +
                               QStringLiteral(" GROUP BY c.tamam_doreh, p.name, c.part ORDER BY ") +
                               conn.sql().code(QStringLiteral("c.part")) + QStringLiteral(", c.tamam_doreh"),
                           values)};
    // The centre, project and machine of a card are looked up by their codes;
    // a code with no entry leaves its names empty.
    return {conn.query(QStringLiteral("SELECT c.tolid, c.date, c.part, p.name AS part_name, s.name AS stock_name, ") +
                           card_detail_select() + QStringLiteral(", c.quantity, c.tamam, c.tamam_doreh") +
                           card_rows_from() + c.where() + QStringLiteral(" ORDER BY c.tolid"),
                       values)};
}

// Shortens the column lists below. The caption is read as UTF-8 because it holds Persian text,
// which fromLatin1 would garble; field names and formats are plain ASCII.
list_column col(const char* field, const char* caption, int x, int width, const char* format = "") {
    return column(QString::fromLatin1(field), QString::fromUtf8(caption), x, width, QString::fromLatin1(format));
}

// The card list on a landscape page. Columns are given from right to left, each x being a left
// edge: the product code starts at 10892 and ends at 12732, just before the date at 12750.
list_print cards_print() {
    list_print m = landscape_list(cards_rep);
    m.columns = {col("tolid", "برگه", 13740, 816),
                 col("date", "تاريخ", 12750, 976),
                 col("part", "كد محصول", 10892, 1840),
                 col("part_name", "نام محصول", 7442, 3430),
                 col("stock_name", "انبار محصول", 5420, 2000),
                 col("quantity", "ميزان توليد", 3620, 1780, "###,###.##"),
                 col("tamam", "قيمت تمام شده ماهيانه", 1820, 1780, "###,###.##"),
                 col("tamam_doreh", "قيمت تمام شده دوره اي", 20, 1780, "###,###.##")};
    // Index 5 is the quantity, so the index must move with it when a column is added before it.
    // The two cost prices are per unit and get no total.
    m.columns[5].total = true;
    // The total's caption takes the place of the store column, directly right of the quantity it
    // belongs to.
    m.total_caption_x = 5420;
    m.total_caption_width = 2000;
    m.date_x = 13080;
    m.date_caption_x = 14106;
    m.daftar_x = 1350;
    m.date_time_x = 945;
    m.title_text = QStringLiteral("گزارش دفتر توليد ");
    return m;
}

// The summary on a portrait page, with the four fields that the grouped statement returns. Here
// the quantity to be totalled is at index 2, and the caption again starts at the x of the column
// to its right.
list_print products_print() {
    list_print m = portrait_list(products_rep, 12630);
    m.radif_x = 12062;
    m.date_x = 10500;
    m.date_caption_x = 11526;
    m.columns = {col("part", "كد محصول", 10222, 1840),
                 col("part_name", "نام محصول", 5702, 4500),
                 col("quantity", "ميزان توليد", 3552, 2130, "###,###.##"),
                 col("tamam_doreh", "قيمت تمام شده دوره اي", 1402, 2130, "###,###.#")};
    m.columns[2].total = true;
    m.total_caption_x = 5702;
    m.total_caption_width = 1800;
    m.page_x = 6715;
    m.page_y = 750;
    m.footer_height = 1100;
    m.title_text = QStringLiteral("گزارش دفتر توليد ");
    return m;
}

}  // namespace

ui::report_declaration cost_price_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("مقايسه قيمت تمام شده ماهيانه و دوره اي & توليد");
    d.filters = card_filter_panel(card_lists::cost_price,
                                  {QStringLiteral("SSCommand5"), QStringLiteral("SSCommand4"), QStringLiteral("SSCommand2"),
                                   QStringLiteral("SSCommand6"), QStringLiteral("SSCommand3"), QStringLiteral("SSCommand1")});
    ui::filter_spec periodic = ui::check_filter(only_periodic, QStringLiteral("فقط قيمت تمام شده دوره اي"));
    // The clear button leaves this box as it is, so clearing the filters does not switch the kind
    // of result.
    periodic.kept_by_clear = true;
    d.filters.push_back(periodic);
    d.default_dates = card_dates;
    d.clear_button = true;
    d.clear_keeps_totals = true;
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"), open_current_card}};
    ui::grid_spec g;
    g.columns = {{QStringLiteral("tolid"), QStringLiteral("برگه"), 800},
                 {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                 {QStringLiteral("part"), QStringLiteral("کد محصول"), 1500},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                 {QStringLiteral("stock_name"), QStringLiteral("انبار محصول"), 1800}};
    // The detail columns go between the store and the quantity, where card_detail_select also
    // stands in the card statement.
    const std::vector<ui::result_column> detail = card_detail_columns(true);
    g.columns.insert(g.columns.end(), detail.begin(), detail.end());
    g.columns.push_back({QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1300});
    g.columns.push_back({QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده ماهيانه"), 1600});
    g.columns.push_back({QStringLiteral("tamam_doreh"), QStringLiteral("قيمت تمام شده دوره اي"), 1600});
    g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    // A card whose cost price is zero shows an empty cell instead of a 0.
    g.blank_zero = {QStringLiteral("tamam_doreh"), QStringLiteral("tamam"), QStringLiteral("quantity")};
    g.trimmed = {QStringLiteral("part_name"), QStringLiteral("stock_name")};
    g.formats = {{QStringLiteral("quantity"), QStringLiteral("###,###,##0.0")},
                 {QStringLiteral("tamam"), QStringLiteral("###,###.######")},
                 {QStringLiteral("tamam_doreh"), QStringLiteral("###,###,##0.0")}};
    d.grids = {g};
    d.compute = compute;
    // The per-product summary has no total quantity under it.
    d.calculated = [](ui::report_form& form) {
        // The label is the one that the grid's totals name for the quantity; the two names must
        // stay equal. Without the tick the total is left standing.
        if (form.filters().ticked(only_periodic))
            form.total_label(QStringLiteral("sum_quantity"))->clear();
    };
    return d;
}

report::layout cost_price_layout() { return list_print_layout(cards_print()); }
report::layout cost_price_product_layout() { return list_print_layout(products_print()); }

void register_cost_price_report() {
    register_report_form(form_name, cost_price_declaration);
    const std::vector<std::pair<QString, QString>> dates{{QStringLiteral("MDATE1"), QStringLiteral("MDATE1")},
                                                         {QStringLiteral("MDATE2"), QStringLiteral("MDATE2")}};
    // Both prints read grid 0 of the same form, but their fields fit different results: this one
    // needs the card rows, the next one the rows grouped by periodic cost price.
    register_report_print({cards_rep, form_name, 0, dates,
                           {QStringLiteral("quantity"), QStringLiteral("tamam"), QStringLiteral("tamam_doreh")}, {}},
                          cost_price_layout);
    register_report_print({products_rep, form_name, 0, dates, {QStringLiteral("quantity")}, {}},
                          cost_price_product_layout);
}

}  // namespace production_reports
