/*
 * Defines three independent reports, each made of a query, a print description, a form declaration
 * and a registration. A declaration names its query in `compute`, which receives the filter values
 * and a connection, and the column aliases of the result are the field names of the grid and the
 * printed columns. The queries are confined to the active company but choose their rows
 * differently: one reads product definitions and no cards, one takes cards by end date alone, and
 * one takes cards by both dates and leaves void ones out. The print descriptions place their
 * columns by hand, so widths and positions have to be changed together.
 */
#include "production_reports/hub/part_reports.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

namespace production_reports {

namespace {

// Read on each call, so the reports follow the company active when they are calculated.
int company() { return startup::login_state().active_company; }

// Takes the columns by value and moves them in; totals, formats and the other settings are added
// by the caller.
ui::grid_spec grid(std::vector<ui::result_column> columns) {
    ui::grid_spec g;
    g.columns = std::move(columns);
    return g;
}

// --- products and their time measurement -----------------------------------

const QString product_time_form = QStringLiteral("tolid_without_period");
// The name of the print layout, kept apart from the form name because registration needs both.
const QString product_time_rep = QStringLiteral("tolid_without_period_rep");

// m_product: the current row's product definition, looked up again by its
// code; a definition deleted since the calculation opens nothing.
void open_product(ui::report_form& form) { open_product_of_row(form, false); }

ui::report_results product_times(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    ui::condition c;
    // The filters test the stock part's number, which the join makes equal to the definition's
    // part.
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("p.number"), co);
    // The statement has two company placeholders, one for the definition and one for the stock
    // part, both ahead of the filter values.
    QVariantList values{co, co};
    values += c.params();
    // The stage times are summed in a subquery and not through a join, so a product without any
    // keeps its row. Stages of 12 and 8 give 20; no stages give NULL, which coalesce turns into 0.
    // The sort key h.serial is also selected, as DISTINCT requires of an ORDER BY column.
    return {conn.query(
        QStringLiteral("SELECT DISTINCT h.serial, h.part, p.name AS part_name, p.unit, "
                       "coalesce((SELECT sum(t.period) FROM tolid_product_period t WHERE t.part = h.part "
                       "AND t.company = h.company), 0) AS period "
                       "FROM tolid_product h JOIN stock_part p ON p.number = h.part AND p.company = h.company "
                       "WHERE h.company = ? AND p.company = ? AND ") +
            c.where() + QStringLiteral(" ORDER BY h.serial"),
        values)};
}

list_print product_time_print() {
    list_print m = portrait_list(product_time_rep, 10200);
    // The form has no date filter, so there is no range to print.
    m.with_dates = false;
    //                      field        heading          x    width
    m.columns = {column("serial", "سريال", 8879, 660), column("part", "كد محصول", 7069, 1810),
                 column("part_name", "نام محصول", 3174, 3895), column("unit", "واحد", 1924, 1250),
                 column("period", "جمع زمان سنجي", 224, 1700)};
    // The format and the total are set through back(), so period has to remain the last column.
    m.columns.back().format = QStringLiteral("###,###.##");
    m.columns.back().total = true;
    // The right edge of the serial column, 8879 + 660.
    m.radif_x = 9539;
    // The total caption lies over the unit column, beside the summed period.
    m.total_caption_x = 1924;
    m.total_caption_width = 1250;
    m.page_total_caption = QStringLiteral("جمع ");
    m.report_totals = false;
    m.captions = {{QStringLiteral("mtabag"), QStringLiteral(":طبقه كالا "), 3900, 1800, 1700, 5620, 850},
                  {QStringLiteral("mgroup"), QStringLiteral(":گروه كالا"), 3900, 2100, 1700, 5620, 850},
                  {QStringLiteral("part_mix_list"), QStringLiteral(": مجموع كالا"), 7600, 2100, 1600, 9220, 850}};
    m.title_text = QStringLiteral("گزارش محصولات با زمان سنجي");
    return m;
}

// --- standard waste ------------------------------------------------------

const QString waste_form = QStringLiteral("tolid_product_pert");
const QString waste_rep = QStringLiteral("tolid_product_pert_rep");

// The start date is only shown and printed: the waste counts every final
// card up to the end date, void or not.
ui::report_results standard_waste(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    ui::condition c;
    // With a range of 1402/01/01 to 1402/06/31, a final card of 1400/03/10 is still counted.
    c.add(QStringLiteral("g.final = 1 AND g.date <= ?"), {f.text(QStringLiteral("mdate2"))});
    // The part filters apply to the waste material of the line, not to the product the card made.
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("w.part"), co);
    // The company fills the first placeholder; the end date and the part filters follow in the
    // order they were added.
    QVariantList values{co};
    values += c.params();
    // Lines are joined on serial and company together, so a card of another company with the same
    // serial adds nothing. Quantities of 3 on one card and 2 on another give one row of 5 for that
    // material. A card without waste lines gives no row.
    return {conn.query(
        QStringLiteral("SELECT w.part, p.name AS part_name, p.unit, coalesce(sum(w.quantity), 0) AS quantity "
                       "FROM tolid_generate g "
                       "JOIN tolid_generate_pert w ON w.serial = g.serial AND w.company = g.company "
                       "JOIN stock_part p ON p.number = w.part AND p.company = g.company "
                       "WHERE g.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY w.part, p.name, p.unit ORDER BY ") + conn.sql().code(QStringLiteral("w.part")),
        values)};
}

list_print standard_waste_print() {
    list_print m = portrait_list(waste_rep, 9345);
    list_column code = column("part", "كد كالا", 6869, 1840);
    // Set on the local copy before it goes into the list below.
    code.left = true;
    // Adjoining columns again: quantity ends at 199 + 1710 = 1909, where unit starts, and the code
    // column ends at 8709, the value of radif_x.
    m.columns = {code, column("part_name", "نام كالا", 3619, 3250),
                 column("unit", "واحد كالا", 1909, 1710), column("quantity", "جمع", 199, 1710)};
    // Only the last column is totalled, so quantity must stay at the end.
    m.columns.back().total = true;
    m.radif_x = 8709;
    m.date_x = 7300;
    m.date_caption_x = 8326;
    m.total_caption_x = 1909;
    m.total_caption_width = 1710;
    m.title_text = QStringLiteral("گزارش ضايعات استاندارد");
    return m;
}

// --- machine production limit ------------------------------------------------

const QString machine_form = QStringLiteral("tolid_machine_limit");
const QString machine_rep = QStringLiteral("tolid_machine_limit_rep");

// The limit stands against the whole range's production, neither prorated
// nor multiplied; a machine without a card in the range is not listed.
ui::report_results machine_limits(const ui::report_filters& f, db::connection& conn) {
    // A limit of 100 against cards of 70 and 50 gives tolid 120 and mandeh -20. The limit is a
    // grouping column and is not summed, so a machine with several cards still counts it once. The
    // three values follow the order of the placeholders: company, start date, end date.
    return {conn.query(
        QStringLiteral("SELECT m.name, m.number, m.tolid AS quantity, coalesce(sum(g.quantity), 0) AS tolid, "
                       "m.tolid - coalesce(sum(g.quantity), 0) AS mandeh "
                       "FROM tolid_machine m JOIN tolid_generate g ON g.machine = m.serial AND g.company = m.company "
                       "WHERE m.company = ? AND g.final = 1 AND g.batel = 0 AND g.date BETWEEN ? AND ? "
                       "GROUP BY m.name, m.number, m.tolid ORDER BY ") +
            conn.sql().code(QStringLiteral("m.number")),
        {company(), f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))})};
}

list_print machine_limit_print() {
    list_print m = portrait_list(machine_rep, 10680);
    // These columns leave gaps of 10 or 20 units between them: mandeh ends at 142 + 1710 = 1852
    // and tolid starts at 1862.
    m.columns = {column("number", "سريال ماشين", 8572, 1570), column("name", "نام ماشين", 5312, 3250),
                 column("quantity", "حد توليد", 3582, 1710), column("tolid", "ميزان توليد شده", 1862, 1710),
                 column("mandeh", "مانده", 142, 1710)};
    m.company_x = 2355;
    m.title_x = 3570;
    m.radif_x = 10152;
    m.date_x = 8670;
    m.date_caption_x = 9696;
    m.footer_height = 495;
    m.page_x = 5492;
    m.page_y = 90;
    m.title_text = QStringLiteral("گزارش حد توليد ماشينها ");
    return m;
}

}  // namespace

ui::report_declaration product_time_declaration() {
    ui::report_declaration d;
    d.name = product_time_form;
    d.caption = QStringLiteral("گزارش ليست محصولات با زمان سنجي & توليد ");
    // The part filters are the whole panel here; product_times reads no dates.
    d.filters = part_filter_panel();
    d.buttons = {{QStringLiteral("m_product"), QStringLiteral("اطلاعات محصول"), open_product}};
    ui::grid_spec g = grid({{QStringLiteral("serial"), QStringLiteral("سريال"), 800},
                            {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                            {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 1000},
                            {QStringLiteral("period"), QStringLiteral("جمع زمان سنجي"), 1500}});
    // The total sums the field `period` and is itself named sum_period.
    ui::total_spec total{QStringLiteral("period"), QStringLiteral("sum_period")};
    total.format_empty = true;
    g.totals = {total};
    g.trimmed = {QStringLiteral("part_name")};
    d.grids = {g};
    d.compute = product_times;
    return d;
}

report::layout product_time_layout() { return list_print_layout(product_time_print()); }

ui::report_declaration standard_waste_declaration() {
    ui::report_declaration d = card_range_report(waste_form, QStringLiteral("گزارش ضايعات استاندارد توليد & توليد "));
    // The part filters are appended, since assigning them would drop the filters card_range_report
    // has set up, and the query needs mdate2.
    for (ui::filter_spec& f : part_filter_panel())
        d.filters.push_back(std::move(f));
    ui::grid_spec g = grid({{QStringLiteral("part"), QStringLiteral("كد كالا"), 1500},
                            {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3000},
                            {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 1000},
                            {QStringLiteral("quantity"), QStringLiteral("جمع"), 1500}});
    g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    g.blank_zero = {QStringLiteral("quantity")};
    g.trimmed = {QStringLiteral("part_name")};
    d.grids = {g};
    d.compute = standard_waste;
    return d;
}

report::layout standard_waste_layout() { return list_print_layout(standard_waste_print()); }

ui::report_declaration machine_limit_declaration() {
    // No part filters are added: the query joins no stock part they could apply to.
    ui::report_declaration d = card_range_report(machine_form, QStringLiteral("گزارش حد توليد ماشينها & توليد "));
    // Keeps at least one digit on each side of the point and at most two decimals, so 1250 reads
    // 1,250.0.
    const QString figures = QStringLiteral("###,##0.0#");
    ui::grid_spec g = grid({{QStringLiteral("number"), QStringLiteral("سريال ماشين"), 1500},
                            {QStringLiteral("name"), QStringLiteral("نام ماشين"), 3000},
                            {QStringLiteral("quantity"), QStringLiteral("حد توليد"), 1500},
                            {QStringLiteral("tolid"), QStringLiteral(" ميزان توليد شده"), 1500},
                            {QStringLiteral("mandeh"), QStringLiteral("مانده"), 1500}});
    // The three figures share one format so that the limit, the production and the difference can
    // be compared digit by digit.
    for (const char* field : {"quantity", "tolid", "mandeh"})
        g.formats[QString::fromLatin1(field)] = figures;
    g.blank_zero = {QStringLiteral("quantity"), QStringLiteral("tolid"), QStringLiteral("mandeh")};
    // The field is the limit minus the production, so it falls below zero exactly when a machine
    // made more than its limit.
    g.red_below_zero = QStringLiteral("mandeh");
    g.trimmed = {QStringLiteral("name")};
    d.grids = {g};
    d.compute = machine_limits;
    return d;
}

report::layout machine_limit_layout() { return list_print_layout(machine_limit_print()); }

void register_part_reports() {
    // Forms and prints are registered separately, and the form name in the second place of each
    // print entry ties the two together. Declarations and layouts are handed over as functions,
    // not as finished objects.
    register_report_form(product_time_form, product_time_declaration);
    register_report_print({product_time_rep, product_time_form, 0, {}, {},
                           [](tools::report_frame& frame, const ui::report_form& form) {
                               print_part_captions(frame, form);
                               // This list prints the year before its caption.
                               print_year_before_caption(frame);
                           }},
                          product_time_layout);

    register_report_form(waste_form, standard_waste_declaration);
    // This report has a date range, so it passes range_header(), where the product report above
    // passes an empty header.
    register_report_print({waste_rep, waste_form, 0, range_header(), {QStringLiteral("quantity")}, {}},
                          standard_waste_layout);

    register_report_form(machine_form, machine_limit_declaration);
    // The fields listed here must keep the names of the query's aliases, as must those of the grid
    // and the print columns.
    register_report_print({machine_rep, machine_form, 0, range_header(),
                           {QStringLiteral("quantity"), QStringLiteral("tolid"), QStringLiteral("mandeh")}, {}},
                          machine_limit_layout);
}

}  // namespace production_reports
