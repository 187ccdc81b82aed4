/*
 * Works out the profit on sold products by charging each sale with the unit cost of production,
 * which is the amount of the final cards divided by their quantity. One form lists the active
 * products and, for the current one, fills a second grid with twelve months; its totals travel
 * from the database read to the labels through a shared map. The other form gives one row per
 * product sold in a date range, with the cards of the same range beside it. Each form is
 * registered together with a print layout whose columns use the field names of its rows.
 */
#include "production_reports/comparisons/sales_profit_report.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QLabel>
#include <QRegularExpression>
#include <array>
#include <map>
#include <memory>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_sood_scale");
const QString layout_name = QStringLiteral("tolid_sood_scale_rep");
const QString total_format = QStringLiteral("###,##0.0#");

int company() { return startup::login_state().active_company; }

// Figures are added and divided as decimals, so sums of money do not pick up the binary rounding
// of doubles.
db::decimal value(const QVariant& v) { return db::decimal::from_variant(v); }

// A unit cost shown without a display format: at most six places, without
// trailing zeros.
QString unit_cost_text(const db::decimal& d) {
    QString s = d.rounded(6).to_string();
    // Zeros are cut only behind a decimal point; without this test 100 would become 1. With it
    // 12.500000 becomes 12.5.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        // A whole number has lost all its decimals by now and ends in the bare point: 3.000000 is
        // "3." here and leaves as "3".
        s.remove(QRegularExpression(QStringLiteral("\\.$")));
    }
    return s;
}

// The totals of the product last shown, by label; the labels take them once
// the month grid is filled.
using totals = std::map<QString, QString>;

// The product's code: the current row's `number`, trimmed.
QString current_code(const ui::report_form& form) {
    // A negative row or column, for no current row or an unknown field, gives an empty code
    // instead of reading a cell. Both the month figures and the printed product code come through
    // here.
    ui::item_grid* products = form.grid(0);
    const int row = products->acting_row();
    const int column = products->column_of(QStringLiteral("number"));
    return row < 0 || column < 0 ? QString() : products->cell(row, column).trimmed();
}

// The first two come from production cards, the last two from invoice lines. They meet in one
// month's slot, so a month's sales are charged with the unit cost of that same month.
struct month_figures {
    db::decimal quantity, amount, sold, sales;
};

// The twelve months of one product, and the year's totals into `out`.
db::row_set months_of(db::connection& conn, const QString& code, totals& out) {
    // Thirteen slots let the month number serve as the index; month_of_date returns 0 to 12, so it
    // stays within the array.
    std::array<month_figures, 13> m{};  // 0: in no month
    db::decimal card_costs;
    // Void cards count, non-final ones do not.
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT date, quantity, amount FROM tolid_generate "
                                                           "WHERE company = ? AND final = 1 AND part = ?"),
                                            {company(), code})
                                     .rows()) {
        month_figures& f = m[static_cast<std::size_t>(month_of_date(r.value(0).toString()))];
        // The year's unit cost label is a sum over cards, not the year's amount over its quantity.
        // Cards of 10 for 100 and 20 for 300 add 10 + 15 = 25 to it, while the same two cards in
        // one month give that month a unit cost of 400 / 30, about 13.33.
        const db::decimal quantity = value(r.value(1)), amount = value(r.value(2));
        f.quantity += quantity;
        f.amount += amount;
        // A card of no quantity has no unit cost to add.
        if (!quantity.is_zero())
            card_costs += amount / quantity;
    }
    // Sales invoices only: no returns, pro-formas, void or unfinished ones.
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT s.date, r.quantity, r.amount FROM sale_book s "
                                   "JOIN sale_book_radif r ON r.serial = s.serial AND r.no_sanad = s.no_sanad "
                                   "AND r.company = s.company "
                                   "WHERE s.company = ? AND s.no_sanad = 1 AND s.batel = 0 AND s.final = 1 AND r.part = ?"),
                    {company(), code})
             .rows()) {
        // An invoice goes by its own date, whatever the date of the cards that made the goods.
        month_figures& f = m[static_cast<std::size_t>(month_of_date(r.value(0).toString()))];
        f.sold += value(r.value(1));
        f.sales += value(r.value(2));
    }
    db::decimal year_quantity, year_sold, year_sales, cost_total, profit_total;
    std::vector<QVariantList> rows;
    // Slot 0 takes part in the year's quantity, sold and sales sums, but gets no row and adds
    // nothing to the cost and profit totals.
    for (std::size_t n = 0; n <= 12; ++n) {
        const month_figures& f = m[n];
        year_quantity += f.quantity;
        year_sold += f.sold;
        year_sales += f.sales;
        if (n == 0)
            continue;
        // Without production in the month the unit cost is 0, so the whole sale counts as profit:
        // 5 sold for 500 give cost 0 and profit 500.
        const db::decimal unit = f.quantity.is_zero() ? db::decimal() : f.amount / f.quantity;
        const db::decimal cost = db::rounded_to_even(f.sold * unit, 2);
        // Profit is rounded from the exact product, not taken from the rounded cost. With 1 sold
        // for 1 at a unit cost of 0.125, cost is 0.12 and profit 0.88. The two totals add these
        // rounded figures, so they agree with the rows.
        const db::decimal profit = db::rounded_to_even(f.sales - f.sold * unit, 2);
        cost_total += cost;
        profit_total += profit;
        // The values are positional and must keep the order of the field names given to the
        // row_set below. The last one, the month number, has no column in the grid.
        rows.push_back({profit.to_string(), cost.to_string(), f.sales.to_string(), f.sold.to_string(),
                        unit.to_string(), f.quantity.to_string(), calendar::month_name(static_cast<int>(n)),
                        static_cast<int>(n)});
    }
    const auto shown = [](const db::decimal& d) { return report::format_value(d.to_string(), total_format); };
    // The map is replaced as a whole, so no text of the previous product stays behind. Its keys
    // must be total labels declared for the month grid, because each one is looked up on the form
    // and its text set.
    out = {{QStringLiteral("sum_sood"), shown(profit_total)},
           {QStringLiteral("sum_sale_tamam"), shown(cost_total)},
           {QStringLiteral("sum_sale_amount"), shown(year_sales)},
           {QStringLiteral("sum_sale"), shown(year_sold)},
           {QStringLiteral("sum_tamam"), shown(card_costs)},
           {QStringLiteral("sum_quantity"), shown(year_quantity)}};
    return db::row_set({QStringLiteral("sood"), QStringLiteral("sale_tamam"), QStringLiteral("sale_amount"),
                        QStringLiteral("sum_sale"), QStringLiteral("tamam"), QStringLiteral("quantity"),
                        QStringLiteral("name"), QStringLiteral("radif")},
                       std::move(rows));
}

// The active products of the part list, by the list's order.
db::row_set active_products(db::connection& conn) {
    const db::packed_columns& parts = main_window::current_list(conn, QStringLiteral("list_part"));
    std::vector<QVariantList> rows;
    // Column positions are looked up by name once, before the loop, so the order of columns in the
    // part list does not matter here.
    const int active = parts.column_index(QStringLiteral("active"));
    const int product = parts.column_index(QStringLiteral("active_product"));
    const int number = parts.column_index(QStringLiteral("number"));
    const int name = parts.column_index(QStringLiteral("name"));
    const int unit = parts.column_index(QStringLiteral("unit"));
    for (const auto& r : parts.rows())
        if (r.value(active).toInt() == 1 && r.value(product).toInt() == 1)
            rows.push_back({r.value(unit), r.value(name), r.value(number)});
    // These three names match the columns of the product grid; current_code and the print captions
    // later find number and name by them.
    return db::row_set({QStringLiteral("unit"), QStringLiteral("name"), QStringLiteral("number")}, std::move(rows));
}

// A printed column; a figure column takes the per-record format and a page
// total, the others stand centred.
list_column col(const char* field, const char* caption, int x, int width, bool figure) {
    list_column c = column(QString::fromLatin1(field), QString::fromUtf8(caption), x, width);
    // Only the field called name is centred. The part, part_name and unit columns of the detail
    // layout are neither figures nor centred.
    c.centred = !figure && c.field == QLatin1String("name");
    if (figure) {
        c.format = QStringLiteral("###,###.##");
        c.total = true;
    }
    return c;
}

list_print months_print() {
    list_print m = portrait_list(layout_name, 12630);
    // The columns run from right to left without gaps, each x plus its width being the x of the
    // column before it: 8852 + 1770 = 10622, and 10622 + 1440 = 12062, where radif starts. A
    // changed width therefore shifts all columns to its left, or the paper width.
    m.radif_x = 12062;
    m.with_dates = false;
    m.columns = {col("name", "ماه", 10622, 1440, false),
                 col("quantity", "ميزان توليد", 8852, 1770, true),
                 col("tamam", "قيمت تمام شده", 7082, 1770, true),
                 col("sum_sale", "تعداد فروش", 5312, 1770, true),
                 col("sale_amount", "مبلغ فروش", 3542, 1770, true),
                 col("sale_tamam", "قيمت تمام شده فروش", 1772, 1770, true),
                 col("sood", "سود فروش", 2, 1770, true)};
    // The form has no filters to take these two texts from; the print registration fills them from
    // the current product row.
    m.captions = {{QStringLiteral("Mpart_list"), QStringLiteral(": نام كالا"), 6700, 1800, 3000, 9720, 850},
                  {QStringLiteral("mpart_code"), QStringLiteral(": كد كالا"), 10500, 1800, 1000, 11526, 850}};
    // Same x and width as the month column, so the caption of the page total stands beneath the
    // month names.
    m.total_caption_x = 10622;
    m.total_caption_width = 1440;
    m.page_total_caption = QStringLiteral("جمع ");
    m.report_totals = false;
    m.page_x = 6715;
    m.page_y = 450;
    m.title_text = QStringLiteral("گزارش مقايسه فروش ماهيانه");
    return m;
}

const QString detail_form = QStringLiteral("tolid_sood_Part");
const QString detail_layout = QStringLiteral("tolid_sood_part_rep");

// The range starts as the first month of the cards' year: the first card's
// year with "01/01", the last card's with "01/31" (blank years without cards).
std::pair<QString, QString> first_month(db::connection& conn) {
    // The last card's date counts only when there is a first one. Cards from 1401/08/12 to
    // 1403/02/20 give 1401/01/01 to 1403/01/31, in line with the month filter, which opens on the
    // first month.
    const card_range range = tolid_max_min_date(conn, company());
    const QString from = range.min_date ? *range.min_date : calendar::empty_date;
    const QString to = range.min_date ? range.max_date.value_or(calendar::empty_date) : calendar::empty_date;
    return {from.left(5) + QStringLiteral("01/01"), to.left(5) + QStringLiteral("01/31")};
}

// Per product sold in the range: the sales, then the cards' figures of the
// same range beside them. A product whose cards add up to no quantity has
// the unit cost 0.
ui::report_results sales_detail(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    // Both queries below use this one pair of dates. If they differed, the sales of one period
    // would be charged with the unit cost of another.
    const QString from = f.text(QStringLiteral("mdate1")), to = f.text(QStringLiteral("mdate2"));
    ui::condition c;
    c.add(QStringLiteral("s.no_sanad = 1 AND s.batel = 0 AND s.final = 1 AND s.date BETWEEN ? AND ?"), {from, to});
    // The part filters narrow the sales query only. The card query reads all products of the
    // range, and those without a matching sale are never looked up.
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("r.part"), co);
    // The company's question mark stands ahead of the conditions in the text, so its value must
    // come first.
    QVariantList values{co};
    values += c.params();
    // A product whose invoice lines add up to zero or less in the range gets no row.
    const db::row_set sold = conn.query(
        QStringLiteral("SELECT r.part, p.name, p.unit, sum(r.quantity), sum(r.amount) FROM sale_book s "
                       "JOIN sale_book_radif r ON r.serial = s.serial AND r.no_sanad = s.no_sanad AND r.company = s.company "
                       "JOIN stock_part p ON p.number = r.part AND p.company = r.company WHERE s.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY r.part, p.name, p.unit HAVING sum(r.quantity) > 0 ORDER BY ") +
            conn.sql().code(QStringLiteral("r.part")),
        values);
    // Codes are trimmed here and again at the lookup, so padding in either table does not separate
    // a product's sales from its cards.
    std::map<QString, std::pair<db::decimal, db::decimal>> made;  // code: quantity, amount
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT part, sum(quantity), sum(amount) FROM tolid_generate "
                                                           "WHERE company = ? AND final = 1 AND date BETWEEN ? AND ? "
                                                           "GROUP BY part"),
                                            {co, from, to})
                                     .rows())
        made[r.value(0).toString().trimmed()] = {value(r.value(1)), value(r.value(2))};
    std::vector<QVariantList> rows;
    for (const QVariantList& r : sold.rows()) {
        const auto it = made.find(r.value(0).toString().trimmed());
        const db::decimal quantity = it == made.end() ? db::decimal() : it->second.first;
        // The iterator is read only when the quantity is not zero, which also rules out a product
        // without cards. Testing in another order could read past the end of the map.
        const db::decimal unit = quantity.is_zero() ? db::decimal() : it->second.second / quantity;
        const db::decimal sale = value(r.value(3)), amount = value(r.value(4));
        // Nothing is rounded here, unlike in the monthly figures. Cards of 40 for 1000 give a unit
        // cost of 25; 10 sold for 400 then cost 250 and leave a profit of 150.
        const db::decimal cost = unit * sale;
        // Profit comes first and the code last, in the order of the names below. Only the unit
        // cost is shortened, since a division can leave a long tail of decimals.
        rows.push_back({(amount - cost).to_string(), cost.to_string(), amount.to_string(), sale.to_string(),
                        quantity.to_string(), unit_cost_text(unit), r.value(2), r.value(1), r.value(0)});
    }
    return {db::row_set({QStringLiteral("sood"), QStringLiteral("tamam_sale"), QStringLiteral("sale_amount"),
                         QStringLiteral("sale"), QStringLiteral("tolid"), QStringLiteral("tamam"), QStringLiteral("unit"),
                         QStringLiteral("part_name"), QStringLiteral("part")},
                        std::move(rows))};
}

list_print detail_print() {
    list_print m = landscape_list(detail_layout);
    m.with_dates = false;
    m.header_height = 3015;
    // Laid from right to left without gaps, as in the monthly list: 6640 + 1660 = 8300, where unit
    // starts. The unit cost is shown in the grid but has no printed column.
    m.columns = {col("part", "كد كالا", 12630, 1840, false),
                 col("part_name", "نام كالا", 9380, 3250, false),
                 col("unit", "واحد", 8300, 1080, false),
                 col("sale", "ميزان فروش", 6640, 1660, true),
                 col("tolid", "ميزان توليد", 4980, 1660, true),
                 col("sale_amount", "مبلغ فروش", 3320, 1660, true),
                 col("tamam_sale", "قيمت تمام شده فروش", 1660, 1660, true),
                 col("sood", "سود فروش", 0, 1660, true)};
    m.captions = {{QStringLiteral("Mmah"), QStringLiteral(": ماه"), 12000, 1800, 1500, 13600, 850},
                  {QStringLiteral("mtabag"), QStringLiteral(":طبقه كالا "), 6700, 1800, 2000, 8720, 850},
                  {QStringLiteral("mgroup"), QStringLiteral(":گروه كالا"), 6700, 2100, 2000, 8720, 850},
                  {QStringLiteral("part_mix_list"), QStringLiteral(": مجموع كالا"), 6700, 2400, 2000, 8720, 850}};
    // Places the total's caption under the unit column, just right of the first figure column.
    m.total_caption_x = 8300;
    m.total_caption_width = 1080;
    m.page_total_caption = QStringLiteral("جمع ");
    m.report_totals = false;
    m.daftar_x = 1350;
    m.date_time_x = 945;
    m.title_text = QStringLiteral("گزارش ريز فروش ماهيانه");
    return m;
}

}  // namespace

int month_of_date(const QString& date) {
    // Takes month and day from a ten-character date: 1402/07/15 gives 07/15, and the year plays no
    // part. Comparing text works because both sides have two-digit parts.
    const QString day = date.mid(5, 5);
    for (int n = 1; n <= 12; ++n) {
        const QString mm = QStringLiteral("%1/").arg(n, 2, 10, QLatin1Char('0'));
        // The day is tested as well as the month: 07/00 sorts before 07/01 and so belongs to no
        // month, as does a day past the month's last one. Blank or cut-off dates also end at 0.
        if (day >= mm + QStringLiteral("01") &&
            day <= mm + QString::number(calendar::month_filter_last_day(n)))
            return n;
    }
    return 0;
}

ui::report_declaration sales_profit_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("گزارش مقايسه فروش ماهيانه & توليد ");
    ui::grid_spec products;
    products.name = QStringLiteral("SSDBGrid1");
    products.columns = {{QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                        {QStringLiteral("name"), QStringLiteral("نام محصول"), 3500},
                        {QStringLiteral("number"), QStringLiteral("كد محصول"), 1500}};
    ui::grid_spec months;
    months.name = QStringLiteral("SSDBGrid2");
    months.columns = {{QStringLiteral("sood"), QStringLiteral("حاشيه سود"), 1500},
                      {QStringLiteral("sale_tamam"), QStringLiteral("قيمت تمام فروش"), 1500},
                      {QStringLiteral("sale_amount"), QStringLiteral("مبلغ فروش"), 1500},
                      {QStringLiteral("sum_sale"), QStringLiteral("تعداد فروش"), 1300},
                      {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1500},
                      {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1300},
                      {QStringLiteral("name"), QStringLiteral("ماه"), 1100}};
    // The labels' texts are the product's own totals (months_of); the kit
    // places them under their columns.
    for (const char* field : {"sood", "sale_tamam", "sale_amount", "sum_sale", "tamam", "quantity"}) {
        // The column sum_sale already carries the prefix and names its label itself; the others
        // get it added. The results must be the keys that months_of writes.
        const QString f = QString::fromLatin1(field);
        months.totals.push_back({f, f == QLatin1String("sum_sale") ? f : QStringLiteral("sum_") + f, total_format, true});
    }
    months.blank_zero = {QStringLiteral("sood"), QStringLiteral("sale_tamam"), QStringLiteral("sale_amount"),
                         QStringLiteral("sum_sale"), QStringLiteral("tamam")};
    // A month sold below its cost of production stands out in red.
    months.red_below_zero = QStringLiteral("sood");
    months.formats = {{QStringLiteral("sood"), total_format},
                      {QStringLiteral("sale_tamam"), total_format},
                      {QStringLiteral("sale_amount"), QStringLiteral("###,###")},
                      {QStringLiteral("sum_sale"), total_format},
                      {QStringLiteral("tamam"), QStringLiteral("###,##0.0##")},
                      {QStringLiteral("quantity"), QStringLiteral("###,###")}};
    // The order matters: current_code reads grid 0, and the detail and the print refer to the
    // months as grid 1.
    d.grids = {products, months};
    // The product list comes with the form; the months follow its current row.
    d.calculate_at_load = true;
    // One row set per grid, in the same order. The months start empty and are filled by the detail
    // read below.
    d.compute = [](const ui::report_filters&, db::connection& conn) {
        return ui::report_results{active_products(conn), db::row_set()};
    };
    // Both lambdas below hold this map, so it lives as long as either of them.
    auto shown = std::make_shared<totals>();
    d.detail.grid = 1;
    // The totals are written beside the window and shown once the grid is
    // filled, on the window thread.
    d.detail.read_aside = [shown](const ui::report_filters&, const ui::report_form& form) {
        // The product code is read while the form is at hand and copied into the inner function,
        // which then works with the connection alone and touches no widget. The map must be filled
        // before the labels are set from it.
        return [shown, code = current_code(form)](db::connection& conn) { return months_of(conn, code, *shown); };
    };
    d.detail.filled = [shown](ui::report_form& form) {
        for (const auto& [label, text] : *shown)
            form.total_label(label)->setText(text);
    };
    return d;
}

report::layout sales_profit_layout() { return list_print_layout(months_print()); }

ui::report_declaration sales_detail_declaration() {
    ui::report_declaration d;
    d.name = detail_form;
    d.caption = QStringLiteral("گزارش ريز فروش ماهيانه & توليد ");
    std::vector<ui::filter_spec> parts = part_filter_panel();  // class, group, code, collection
    // Positions 2 and 3 are the code and the collection; a change in the panel's order would put
    // these settings on other filters.
    parts[2].max_length = 1000;
    parts[3].headings = {QStringLiteral("كد"), QStringLiteral("نام مجموع كالا")};
    ui::filter_spec dates = ui::date_range();
    dates.label = QStringLiteral("از تاريخ");
    // The month shown at opening is the first one, the same month that first_month puts into the
    // dates.
    d.filters = {ui::month_filter(QStringLiteral("mah"), calendar::month_name(1)),
                 dates, parts[0], parts[1], parts[2], parts[3]};
    d.default_dates = first_month;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("sood"), QStringLiteral("حاشيه سود"), 1500},
                 {QStringLiteral("tamam_sale"), QStringLiteral("قيمت تمام شده فروش"), 1500},
                 {QStringLiteral("sale_amount"), QStringLiteral("مبلغ فروش"), 1500},
                 {QStringLiteral("sale"), QStringLiteral("ميزان فروش"), 1300},
                 {QStringLiteral("tolid"), QStringLiteral("ميزان توليد"), 1300},
                 {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1500},
                 {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 900},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                 {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500}};
    // The unit cost has no total, as adding the unit costs of different products would give no
    // meaningful figure.
    g.totals = {{QStringLiteral("sood"), QStringLiteral("sum_sood"), total_format, true},
                {QStringLiteral("tamam_sale"), QStringLiteral("sum_tamam_sale"), total_format, true},
                {QStringLiteral("sale_amount"), QStringLiteral("sum_sale_amount"), total_format, true},
                {QStringLiteral("sale"), QStringLiteral("sum_sale"), total_format, true},
                {QStringLiteral("tolid"), QStringLiteral("sum_tolid"), total_format, true}};
    g.blank_zero = {QStringLiteral("sood"), QStringLiteral("tamam_sale"), QStringLiteral("sale_amount"),
                    QStringLiteral("sale"), QStringLiteral("tolid")};
    for (const char* field : {"sood", "tamam_sale", "sale_amount", "sale", "tolid"})
        g.formats[QString::fromLatin1(field)] = total_format;
    // The unit cost to its six places, a figure as the others.
    g.formats[QStringLiteral("tamam")] = QStringLiteral("###,##0.######");
    d.grids = {g};
    d.calculation_reloads_layout = true;
    d.compute = sales_detail;
    return d;
}

report::layout sales_detail_layout() { return list_print_layout(detail_print()); }

void register_sales_profit_report() {
    register_report_form(form_name, sales_profit_declaration);
    // The 1 picks the month grid, and the field list names the six figure columns of months_print.
    // No filter is mapped, so the function at the end supplies the captions.
    report_print print{layout_name,
                       form_name,
                       1,
                       {},
                       {QStringLiteral("quantity"), QStringLiteral("tamam"), QStringLiteral("sum_sale"),
                        QStringLiteral("sale_amount"), QStringLiteral("sale_tamam"), QStringLiteral("sood")},
                       [](tools::report_frame& frame, const ui::report_form& form) {
                           ui::item_grid* products = form.grid(0);
                           const int row = products->acting_row();
                           const int name = products->column_of(QStringLiteral("name"));
                           // Without a current row or a name column the caption is set to an empty
                           // text, so the product name is never read from a missing cell.
                           frame.set_filter(QStringLiteral("Mpart_list"),
                                            row < 0 || name < 0 ? QString() : products->cell(row, name).trimmed());
                           frame.set_filter(QStringLiteral("mpart_code"), current_code(form));
                       }};
    register_report_print(std::move(print), sales_profit_layout);

    register_report_form(detail_form, sales_detail_declaration);
    // This form has a single grid, hence 0. The month caption takes its text from the mah filter,
    // and the part captions are left to print_part_captions.
    register_report_print({detail_layout,
                           QStringLiteral("tolid_sood_part"),
                           0,
                           {{QStringLiteral("Mmah"), QStringLiteral("mah")}},
                           {QStringLiteral("sood"), QStringLiteral("tamam_sale"), QStringLiteral("sale_amount"),
                            QStringLiteral("tolid"), QStringLiteral("sale")},
                           print_part_captions},
                          sales_detail_layout);
}

}  // namespace production_reports
