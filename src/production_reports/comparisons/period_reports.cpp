#include "production_reports/comparisons/period_reports.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/report/layout_file.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"
#include "tools/texts.h"

#include <map>
#include <optional>
#include <set>

namespace production_reports {

namespace {

int company() { return startup::login_state().active_company; }

using db::decimal;

decimal number_of(const QVariant& v) { return v.isNull() ? decimal() : decimal::from_variant(v); }

// The sum of a field over the result rows, exactly.
decimal field_sum(const db::row_set& rows, const QString& field) {
    const int c = rows.column_index(field);
    decimal sum;
    for (const QVariantList& r : rows.rows())
        sum = sum + number_of(r.value(c));
    return sum;
}

// The filter panel: the period, the store (when the report has one) and the
// part filters.
std::vector<ui::filter_spec> period_panel(const QString& store_caption) {
    std::vector<ui::filter_spec> filters{ui::date_range()};
    if (!store_caption.isEmpty())
        filters.push_back(ui::list_filter(QStringLiteral("stock_list"), store_caption, store_list, 1, 0,
                                          {QStringLiteral("نام انبار"), QStringLiteral("كد انبار")}));
    for (ui::filter_spec& f : part_filter_panel())
        filters.push_back(std::move(f));
    return filters;
}

// --- before, within and up to the end of the period ------------------------------

// Where a periodic report takes its quantities: the final cards themselves
// (the product and its store) or their material lines (the material and the
// store that issued it).
struct period_source {
    QString tables;    // FROM ... with the part master `p` joined
    QString part;      // the listed code
    QString quantity;  // the summed quantity
    QString store;     // the store the store filter compares
};

const period_source card_materials{
    QStringLiteral("tolid_generate s JOIN tolid_generate_mavad sr ON sr.serial = s.serial AND sr.company = s.company "
                   "JOIN stock_part p ON p.number = sr.part AND p.company = s.company"),
    QStringLiteral("sr.part"), QStringLiteral("sr.quantity"), QStringLiteral("sr.stock")};
const period_source card_products{
    QStringLiteral("tolid_generate s JOIN stock_part p ON p.number = s.part AND p.company = s.company"),
    QStringLiteral("s.part"), QStringLiteral("s.quantity"), QStringLiteral("s.stock")};

// Every final card up to the end date counts, void or not; a card dated on
// the first date counts within the period.
ui::report_results period_quantities(const period_source& from, const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    const QString first = f.text(QStringLiteral("mdate1"));
    const QString last = f.text(QStringLiteral("mdate2"));
    ui::condition c;
    c.add(QStringLiteral("s.company = ? AND s.final = 1 AND s.date <= ?"), {co, last});
    c.add_key(from.store, f, QStringLiteral("stock_list"));
    add_part_conditions(c, f, QStringLiteral("p"), from.part, co);
    QVariantList values{first, first, last};
    values += c.params();
    const QString q = from.quantity;
    return {conn.query(
        QStringLiteral("SELECT %1 AS part, p.name AS part_name, p.unit, "
                       "coalesce(sum(CASE WHEN s.date < ? THEN %2 ELSE 0 END), 0) AS f_quantity, "
                       "coalesce(sum(CASE WHEN s.date >= ? AND s.date <= ? THEN %2 ELSE 0 END), 0) AS i_quantity, "
                       "coalesce(sum(%2), 0) AS quantity FROM ")
                .arg(from.part, q) +
            from.tables + QStringLiteral(" WHERE ") + c.where() + QStringLiteral(" GROUP BY ") + from.part +
            QStringLiteral(", p.name, p.unit ORDER BY ") + conn.sql().code(from.part),
        values)};
}

struct period_names {
    const char* form;
    const char* caption;
    const char* store_caption;
    const char* code_caption;
    const char* name_caption;
    const char* quantity_captions[3];  // before, within, up to the end
};

const period_names material_names{"tolid_turn_part",
                                  "گزارش دوره اي مصرف مواد اوليه & توليد ",
                                  "انبار مواد",
                                  "كد كالا",
                                  "نام كالا",
                                  {"مصرف قبل از دوره", "مصرف طي دوره", "مصرف نهايي"}};
const period_names production_names{"tolid_turn_tolid",
                                    "گزارش دوره اي توليد & توليد ",
                                    "انبار محصول",
                                    "كد محصول",
                                    "نام محصول",
                                    {"توليد قبل از دوره", "توليد طي دوره", "توليد نهايي"}};

ui::report_declaration period_declaration(const period_names& n, const period_source& from) {
    ui::report_declaration d;
    d.name = QString::fromLatin1(n.form);
    d.caption = QString::fromUtf8(n.caption);
    d.filters = period_panel(QString::fromUtf8(n.store_caption));
    d.default_dates = card_dates;
    d.calculation_reloads_layout = true;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("part"), QString::fromUtf8(n.code_caption), 1500},
                 {QStringLiteral("part_name"), QString::fromUtf8(n.name_caption), 3000},
                 {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 1000},
                 {QStringLiteral("f_quantity"), QString::fromUtf8(n.quantity_captions[0]), 1500},
                 {QStringLiteral("i_quantity"), QString::fromUtf8(n.quantity_captions[1]), 1500},
                 {QStringLiteral("quantity"), QString::fromUtf8(n.quantity_captions[2]), 1500}};
    for (const char* field : {"f_quantity", "i_quantity", "quantity"}) {
        g.formats[QString::fromLatin1(field)] = QStringLiteral("###,##0.0#");
        g.blank_zero << QString::fromLatin1(field);
    }
    ui::total_spec whole{QStringLiteral("quantity"), QStringLiteral("sum_mandeh")};
    // The final total is the size of what came before and within the period.
    whole.value = [](const db::row_set& rows) {
        return (field_sum(rows, QStringLiteral("f_quantity")) + field_sum(rows, QStringLiteral("i_quantity")))
            .abs()
            .to_string();
    };
    g.totals = {{QStringLiteral("f_quantity"), QStringLiteral("sum_f_quantity")},
                {QStringLiteral("i_quantity"), QStringLiteral("sum_i_quantity")},
                whole};
    d.grids = {g};
    d.compute = [from](const ui::report_filters& f, db::connection& conn) { return period_quantities(from, f, conn); };
    return d;
}

// The printed list of a periodic report: the period, class, group and
// collection lines, and the store line when the report has a store.
list_print period_list(const QString& layout, int width, const char* store_caption,
                       std::vector<list_column> columns) {
    // On a wider page everything stands where it stands on the narrower one.
    list_print m = portrait_list(layout, 12630);
    m.print_width = width;
    m.radif_x = 12062;
    m.date_x = 10200;
    m.date_caption_x = 11226;
    m.columns = std::move(columns);
    m.total_caption_x = 5262;
    m.total_caption_width = 1710;
    m.captions = {{QStringLiteral("mtabag"), QStringLiteral(":طبقه كالا "), 6400, 1800, 1800, 8220, 850},
                  {QStringLiteral("mgroup"), QStringLiteral(":گروه كالا"), 6400, 2100, 1800, 8220, 850},
                  {QStringLiteral("part_mix_list"), QStringLiteral(": مجموع كالا"), 3000, 1800, 2100, 5120, 1000}};
    if (store_caption)
        m.captions.push_back({QStringLiteral("stock_list"), QString::fromUtf8(store_caption), 3000, 2100, 2100, 5120, 1250});
    return m;
}

// The seven printed columns, first at the right: the code, name and unit,
// then three quantities with their page and report totals.
std::vector<list_column> period_columns(const char* code, const char* name, const char* const quantities[3],
                                        const char* const fields[3], const QString& format) {
    list_column part = column("part", QString::fromUtf8(code), 10222, 1840);
    part.left = true;
    std::vector<list_column> c{part, column("part_name", QString::fromUtf8(name), 6972, 3250),
                               column("unit", "واحد كالا", 5262, 1710)};
    const int x[3] = {3552, 1842, 132};
    for (int i = 0; i < 3; ++i) {
        list_column q = column(fields[i], QString::fromUtf8(quantities[i]), x[i], 1710, format);
        q.total = true;
        c.push_back(q);
    }
    return c;
}

const char* const period_fields[3] = {"f_quantity", "i_quantity", "quantity"};

// The printed list of a periodic report.
list_print period_print(const char* layout, int width, const char* store_caption, const char* code, const char* name,
                        const char* const headings[3], const char* title) {
    list_print m = period_list(QString::fromLatin1(layout), width, store_caption,
                               period_columns(code, name, headings, period_fields, QStringLiteral("###,###.##")));
    m.title_text = QString::fromUtf8(title);
    return m;
}

list_print material_period_print() {
    const char* const headings[3] = {"ميزان مصرف قبل دوره", "ميزان مصرف طي دوره", "ميزان كل مصرف"};
    return period_print("tolid_turn_part_rep", 12630, ":انبار مواد اوليه ", "كد كالا", "نام كالا", headings,
                        "دوره اي مصرف مواد اوليه");
}

list_print production_period_print() {
    const char* const headings[3] = {"ميزان توليد قبل دوره", "ميزان توليد طي دوره", "ميزان كل توليد"};
    return period_print("tolid_turn_tolid_rep", 14280, ":انبار محصول ", "كد محصول", "نام محصول", headings,
                        "دوره اي توليد");
}

// --- store issues against the cards' material lines --------------------------------

// One grid row: a material of the cards in one of their centres, or a
// material only the stores issued. An empty optional is an empty cell.
struct consumption_row {
    QString part, name, unit;
    std::optional<decimal> stock, standard;
};

// The standard side (the material lines of the final cards dated in the
// period, void or not, per material and card centre, when above 0), merged
// with the store side (final, not void issue documents dated in the period,
// per material, whose line's centre is the centre of a card of the company).
// A material of several centres takes the whole store quantity in each row.
std::vector<consumption_row> consumption_rows(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    const QString first = f.text(QStringLiteral("mdate1"));
    const QString last = f.text(QStringLiteral("mdate2"));
    const QString order = conn.sql().code(QStringLiteral("sr.part"));
    ui::condition parts;
    add_part_conditions(parts, f, QStringLiteral("p"), QStringLiteral("sr.part"), co);

    QVariantList values{co, first, last};
    values += parts.params();
    const db::row_set standard = conn.query(
        QStringLiteral("SELECT sr.part, p.name, p.unit, s.center, sum(sr.quantity) AS quantity_tolid "
                       "FROM tolid_generate s JOIN tolid_generate_mavad sr ON sr.serial = s.serial AND sr.company = s.company "
                       "JOIN stock_part p ON p.number = sr.part AND p.company = s.company "
                       "WHERE s.company = ? AND s.final = 1 AND s.date >= ? AND s.date <= ? AND ") +
            parts.where() +
            QStringLiteral(" GROUP BY sr.part, p.name, p.unit, s.center HAVING sum(sr.quantity) > 0 ORDER BY ") + order +
            QStringLiteral(", ") + conn.sql().code(QStringLiteral("s.center")),
        values);

    values = {co, first, last, co};
    values += parts.params();
    const db::row_set store = conn.query(
        QStringLiteral("SELECT sr.part, p.name, p.unit, coalesce(sum(sr.quantity), 0) AS quantity "
                       "FROM stock_book s JOIN stock_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                       "AND sr.company = s.company "
                       "JOIN stock_part p ON p.number = sr.part AND p.company = s.company "
                       "WHERE s.company = ? AND s.final = 1 AND s.batel = 0 AND s.no_sanad = 2 "
                       "AND s.date >= ? AND s.date <= ? "
                       "AND sr.center IN (SELECT g.center FROM tolid_generate g WHERE g.company = ?) AND ") +
            parts.where() + QStringLiteral(" GROUP BY sr.part, p.name, p.unit ORDER BY ") + order,
        values);

    std::vector<consumption_row> rows;
    for (const QVariantList& r : standard.rows())
        rows.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toString().trimmed(),
                        std::nullopt, number_of(r.value(4))});
    // Each material's standard rows (one per centre), so that the store rows
    // find theirs without walking the list.
    std::map<QString, std::vector<std::size_t>> rows_of;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows_of[rows[i].part].push_back(i);
    for (const QVariantList& r : store.rows()) {
        const QString part = r.value(0).toString().trimmed();
        const decimal quantity = number_of(r.value(3));
        const auto found = rows_of.find(part);
        if (found == rows_of.end()) {
            rows.push_back({part, r.value(1).toString().trimmed(), r.value(2).toString().trimmed(), quantity,
                            std::nullopt});
            continue;
        }
        for (const std::size_t i : found->second)
            rows[i].stock = quantity;
    }
    return rows;
}

QVariant cell_value(const std::optional<decimal>& d) { return d.value_or(decimal()).rounded(6).to_variant(); }

// Rebuilds the work table `table` of this connection from the rows, in
// their order; `last` names the table's last column: the difference
// (`mandeh`) or the quality consumption, which nothing fills
// (`quantity_kayf`, 0).
db::row_set fill_consumption_table(db::connection& conn, const QString& table, const QString& last,
                                   const std::vector<consumption_row>& rows) {
    using namespace db::types;
    const db::dialect& d = conn.sql();
    if (d.temp_table_exists(conn, table))
        d.drop_temp_table(conn, table);
    // The name is as wide as a part's name, so no name is cut.
    QStringList defs{d.column_sql(QStringLiteral("radif"), int_(), false, 0),
                     d.column_sql(QStringLiteral("part"), varchar(20), true, {}),
                     d.column_sql(QStringLiteral("part_name"), varchar(100), true, {}),
                     d.column_sql(QStringLiteral("unit"), varchar(20), true, {})};
    for (const QString& c : {QStringLiteral("quantity_stock"), QStringLiteral("quantity_tolid"), last})
        defs << d.column_sql(c, numeric(20, 6), true, 0);
    conn.exec_direct(d.create_temp_table_sql(table, defs));
    const QString columns = QStringLiteral("part, part_name, unit, quantity_stock, quantity_tolid, ") + last;
    const QString insert = QStringLiteral("INSERT INTO ") + db::identifier(table) + QStringLiteral(" (radif, ") +
                           columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");
    const bool difference = last == QLatin1String("mandeh");
    int radif = 0;
    for (const consumption_row& r : rows) {
        const decimal mandeh = r.stock.value_or(decimal()) - r.standard.value_or(decimal());
        conn.exec(insert, {++radif, r.part, r.name, r.unit, cell_value(r.stock), cell_value(r.standard),
                           difference ? mandeh.rounded(6).to_variant() : decimal().to_variant()});
    }
    return conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + db::identifier(table) +
                      QStringLiteral(" ORDER BY radif"));
}

// The store total counts each material's issues once, however many centre
// rows repeat them.
decimal store_total(const db::row_set& rows) {
    const int part = rows.column_index(QStringLiteral("part"));
    const int stock = rows.column_index(QStringLiteral("quantity_stock"));
    std::set<QString> counted;
    decimal sum;
    for (const QVariantList& r : rows.rows())
        if (counted.insert(r.value(part).toString().trimmed()).second)
            sum = sum + number_of(r.value(stock));
    return sum;
}

ui::report_declaration consumption_declaration(const QString& name, const QString& caption, const QString& table,
                                               const QString& last, const QString& last_caption) {
    ui::report_declaration d;
    d.name = name;
    d.caption = caption;
    d.filters = period_panel({});
    d.default_dates = card_dates;
    d.calculation_reloads_layout = true;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("part"), QStringLiteral("كد كالا"), 1500},
                 {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3000},
                 {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 1000},
                 {QStringLiteral("quantity_stock"), QStringLiteral("مصرف انبار"), 1500},
                 {QStringLiteral("quantity_tolid"), QStringLiteral("مصرف استاندارد BOM"), 1500},
                 {last, last_caption, 1500}};
    for (const QString& field : {QStringLiteral("quantity_stock"), QStringLiteral("quantity_tolid"), last}) {
        g.formats[field] = QStringLiteral("###,##.##");
        g.blank_zero << field;
    }
    const QString money = QStringLiteral("###,###.##");
    ui::total_spec stock{QStringLiteral("quantity_stock"), QStringLiteral("sum_quantity_stock"), money};
    stock.value = [](const db::row_set& rows) { return store_total(rows).to_string(); };
    ui::total_spec standard{QStringLiteral("quantity_tolid"), QStringLiteral("sum_quantity_tolid"), money};
    ui::total_spec rest{last, QStringLiteral("sum_mandeh"), money};
    if (last == QLatin1String("mandeh")) {
        rest.value = [](const db::row_set& rows) {
            return (store_total(rows) - field_sum(rows, QStringLiteral("quantity_tolid"))).to_string();
        };
    } else {
        // Nothing fills the quality column, so its label keeps its "0".
        rest.format.clear();
        rest.value = [](const db::row_set&) { return QStringLiteral("0"); };
    }
    g.totals = {stock, standard, rest};
    d.grids = {g};
    d.compute = [table, last](const ui::report_filters& f, db::connection& conn) {
        return ui::report_results{fill_consumption_table(conn, table, last, consumption_rows(f, conn))};
    };
    return d;
}

list_print consumption_print(const QString& layout, const char* last_caption, const char* last, const char* title) {
    const char* const headings[3] = {"مصرف انبار", "مصرف استاندارد BOM", last_caption};
    const char* const fields[3] = {"quantity_stock", "quantity_tolid", last};
    list_print m = period_list(layout, 12630, nullptr,
                               period_columns("كد كالا", "نام كالا", headings, fields, QStringLiteral("###,###.##")));
    m.title_text = QString::fromUtf8(title);
    return m;
}

list_print store_standard_print() {
    return consumption_print(QStringLiteral("tolid_turn_part_real_rep"), "اختلاف", "mandeh",
                             "مقايسه مصرف انبار و استاندارد");
}

list_print store_quality_print() {
    list_print m = consumption_print(QStringLiteral("tolid_turn_part_kayf_rep"), "مصرف استاندارد BOM كيفي",
                                     "quantity_kayf", "مقايسه مصرف انبار و استاندارد و كيفي");
    // Nothing fills the quality consumption yet: its cells and sums print
    // the 0 the work table holds rather than an empty cell that reads as
    // "not computed".
    const QString zero_shown = QStringLiteral("###,###.##;-###,###.##;0");
    list_column& quality = m.columns.back();
    quality.format = zero_shown;
    quality.total_format = zero_shown;
    return m;
}

// The page header's filter lines of a periodic print.
void print_filters(tools::report_frame& frame, const ui::report_form& form) {
    const ui::report_filters f = form.filters();
    print_part_captions(frame, form);
    frame.set_filter(QStringLiteral("stock_list"), tools::filter_text(f.text(QStringLiteral("stock_list")),
                                                                      tools::all_stocks_text));
}

void register_report(const ui::report_declaration& d, const QString& layout, std::function<report::layout()> built,
                     QStringList per_record) {
    register_report_form(d.name, [d] { return d; });
    register_report_print({layout, d.name, 0, range_header(), std::move(per_record), print_filters}, std::move(built));
}

}  // namespace

ui::report_declaration material_period_declaration() { return period_declaration(material_names, card_materials); }
ui::report_declaration production_period_declaration() { return period_declaration(production_names, card_products); }

ui::report_declaration store_standard_declaration() {
    return consumption_declaration(QStringLiteral("tolid_turn_part_real"),
                                   QStringLiteral("گزارش مقايسه مصرف انبار و مصرف استاندارد & توليد "), real_work_table,
                                   QStringLiteral("mandeh"), QStringLiteral("اختلاف"));
}

ui::report_declaration store_quality_declaration() {
    return consumption_declaration(QStringLiteral("tolid_turn_part_kayf"),
                                   QStringLiteral("گزارش مقايسه مصرف انبار و مصرف استاندارد و كيفي & توليد "),
                                   kayf_work_table, QStringLiteral("quantity_kayf"),
                                   QStringLiteral("مصرف استاندارد كيفي BOM  "));
}

report::layout material_period_layout() { return list_print_layout(material_period_print()); }
report::layout production_period_layout() { return list_print_layout(production_period_print()); }
report::layout store_standard_layout() { return list_print_layout(store_standard_print()); }
report::layout store_quality_layout() { return list_print_layout(store_quality_print()); }

void register_period_reports() {
    const QStringList whole_or_not{QStringLiteral("quantity"), QStringLiteral("f_quantity"), QStringLiteral("i_quantity")};
    register_report(production_period_declaration(), QStringLiteral("tolid_turn_tolid_rep"), production_period_layout,
                    whole_or_not);
    register_report(material_period_declaration(), QStringLiteral("tolid_turn_part_rep"), material_period_layout,
                    whole_or_not);
    register_report(store_standard_declaration(), QStringLiteral("tolid_turn_part_real_rep"), store_standard_layout, {});
    register_report(store_quality_declaration(), QStringLiteral("tolid_turn_part_kayf_rep"), store_quality_layout, {});
}

}  // namespace production_reports
