/*
 * Spreads the costs of final production cards over up to 18 production stages, for a report window
 * and its print. stage_names reads the stage texts in column order, and stage_declaration captures
 * that list for both the grid headings and the calculation, so a column and its amounts stay
 * matched by position. The calculation goes to spread_periods for the cost element report and to
 * spread_products for the two product reports. Both return rows in the field order of
 * result_fields. The print layout is built without stage texts; register_stage_reports passes the
 * headings from the open grid when a print is made.
 */
#include "production_reports/costs/stage_allocation.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "production/costing/costing.h"
#include "platform/db/decimal_text.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QHeaderView>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace production_reports {

namespace {

using db::decimal;
using production::costing::unit;
using production::costing::whole_units_sql;

// Read at each use and not kept, so a calculation follows the company that is active when it runs.
int company() { return startup::login_state().active_company; }

// The three lines of six stages in the grid and the i + 6 and i + 12 fields of the print are
// written for exactly 18, so this number cannot change alone.
constexpr int stage_columns = 18;

// Stage numbers here start at 1, while stage_cells starts at 0: month1 shows cells[0] and month18
// shows cells[17].
QString month(int stage) { return QStringLiteral("month%1").arg(stage); }

// The stage amounts of one result row, by stage index from 0.
using stage_cells = std::array<std::optional<decimal>, stage_columns>;

// The order must stay that of result_row, because values meet their fields by position: three
// leading fields and then the 18 stages, 21 in all.
QStringList result_fields() {
    QStringList f{QStringLiteral("part"), QStringLiteral("part_name"), QStringLiteral("tamam")};
    for (int i = 1; i <= stage_columns; ++i)
        f << month(i);
    return f;
}

// A stage without an amount becomes a null value and not a zero, so it can still be told from a
// stage whose share came out as 0. Every row gets all 18 stage values, however many stages are
// listed.
QVariantList result_row(const QVariant& part, const QVariant& name, const decimal& tamam, const stage_cells& cells) {
    QVariantList row{part, name, tamam.to_variant()};
    for (const auto& c : cells)
        row << (c ? c->to_variant() : QVariant());
    return row;
}

// A stored column of `scale` places, read back exactly from its whole units.
decimal units_of(const QVariant& v, int scale) { return decimal::from_variant(v) * unit(scale); }

// --- spreading the elements' totals by the formulas' stage times -----------------

struct element_row {
    const char* label;
    // Goes into the SQL text as it stands, so it must be the name of a column of the cards aliased
    // s.
    const char* column;
};
// The result rows' order; materials come last.
constexpr element_row element_rows[] = {
    {"هزينه هاي عملياتي", "amal_r"}, {"هزينه هاي سربار", "sarbar_r"},       {"هزينه هاي استهلاك", "astah_r"},
    {"هزينه هاي ساير", "sayar_r"},   {"هزينه هاي مالي و اداري", "mali_r"}, {"هزينه هاي مواد", "mavad_r"},
};

// Each cell is the stage's formula time times the element's total, divided by the production time
// of the selected cards. With a total of 1000, 50 of production time and a stage time of 5, the
// cell is 5 * 1000 / 50 = 100. The divisor comes from the cards and the stage times from the
// formulas, so the cells of a row need not add up to its total.
ui::report_results spread_periods(const ui::report_filters& f, db::connection& conn, const QStringList& stages) {
    QVariantList values;
    const QString from = final_cards_from(f, company(), values);
    QString sql = QStringLiteral("SELECT coalesce(sum(") + whole_units_sql(QStringLiteral("s.period_quantity"), 6) +
                  QStringLiteral("), 0)");
    // Each card's element cost, its quantity times the unit cost to its six
    // places, exact on both back ends and in no danger of leaving 64 bits.
    for (const element_row& e : element_rows)
        sql += QStringLiteral(", coalesce(sum(") +
               conn.sql().exact_product(QStringLiteral("s.quantity"),
                                        QStringLiteral("round(s.%1, 6)").arg(QString::fromLatin1(e.column))) +
               QStringLiteral("), 0)");
    // A sum without grouping gives one row even when no card is selected, and coalesce turns its
    // nulls into zeros; the call to front() below relies on that row.
    const db::row_set totals = conn.query(sql + from, values);
    const decimal hours = units_of(totals.field(0), 6);
    std::vector<QVariantList> rows;
    // The production time is the divisor of every cell. Without any, the result keeps its fields
    // but has no rows, not even the element totals.
    if (hours.is_zero())
        return {db::row_set::of(result_fields(), std::move(rows))};

    // Every formula's time of a stage counts, whatever was made or filtered.
    const db::row_set times =
        conn.query(QStringLiteral("SELECT name, coalesce(sum(") + whole_units_sql(QStringLiteral("period"), 2) +
                       QStringLiteral("), 0) FROM tolid_product_period WHERE company = ? GROUP BY name"),
                   {company()});
    // Column 0 holds the production time, so the element sums start at 1. They were selected by
    // looping over the same element_rows, which keeps this counter in step with the labels.
    int column = 1;
    for (const element_row& e : element_rows) {
        const decimal total = decimal::from_variant(totals.rows().front().value(column++)).rounded(6);
        stage_cells cells;
        for (const QVariantList& t : times.rows()) {
            const QString stage = t.value(0).toString().trimmed();
            const decimal time = units_of(t.value(1), 2);
            // The search goes on after a match, so a stage text listed twice fills both of its
            // columns. A formula stage that is not in the list matches nothing, and its share
            // appears in no column.
            for (int i = 0; i < stages.size(); ++i)
                if (stages[i] == stage)
                    cells[static_cast<std::size_t>(i)] = db::rounded_to_even(time * total / hours, 2);
        }
        // The product code stays empty because the row stands for a cost element.
        rows.push_back(result_row(QString(), QString::fromUtf8(e.label), total, cells));
    }
    return {db::row_set::of(result_fields(), std::move(rows))};
}

// --- spreading a product group's costs by its own stage times and standards --------

// The time and material standard of each product's stages with a time, the
// first row of a product and stage text (both trimmed) counting.
std::map<std::pair<QString, QString>, std::pair<decimal, decimal>> product_stages(db::connection& conn) {
    std::map<std::pair<QString, QString>, std::pair<decimal, decimal>> out;
    // A stage with a material standard but a zero time is left out here, so spread_products gives
    // it no cell at all, not even for its material.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT part, name, ") + whole_units_sql(QStringLiteral("period"), 2) + QStringLiteral(", ") +
            whole_units_sql(QStringLiteral("mavad"), 2) +
            QStringLiteral(" FROM tolid_product_period WHERE company = ? AND period <> 0 ORDER BY ") +
            conn.sql().code(QStringLiteral("part")) + QStringLiteral(", radif"),
        {company()});
    // try_emplace leaves a key that is already there untouched, so the ORDER BY decides which row
    // counts. If one product has the same stage at radif 1 with time 2 and at radif 3 with time 5,
    // the time stays 2.
    for (const QVariantList& r : rows.rows())
        out.try_emplace({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()},
                        units_of(r.value(2), 2), units_of(r.value(3), 2));
    return out;
}

// A cell is the conversion cost by the stage's share of time plus the material cost by its share
// of the standard. Take conversion 600 with period 3 and stage time 1, and material 400 with
// standard 8 and stage standard 2: 200 + 100 = 300. When absorbed is set, both costs are first
// multiplied by the quantity, so a quantity of 10 gives 3000 in the cell and 10000 as the total.
ui::report_results spread_products(const ui::report_filters& f, db::connection& conn, const QStringList& stages,
                                   bool absorbed) {
    QVariantList values;
    const QString from = final_cards_from(f, company(), values);
    // The order fixes the indexes read below: after part, quantity and tamam at 0 to 2, these take
    // 3 to 9, and the product name follows at 10.
    const char* unit_columns[] = {"period", "mavad_s", "mavad_r", "amal_r", "sarbar_r", "sayar_r", "astah_r"};
    // Cards merge only when they agree in product, every unit cost, cost
    // price, time per unit and production time.
    const QString merged = QStringLiteral("s.mavad_s, s.mavad_r, s.amal_r, s.sarbar_r, s.sayar_r, s.astah_r, s.tamam, "
                                          "s.tamam_r, s.part, s.mali_r, s.period, s.period_quantity");
    // Two cards of 4 and 6 that agree in all these columns become one row with quantity 10. A
    // difference in mali_r alone still splits them, although that cost is not spread.
    const QString grouped = QStringLiteral("SELECT ") + merged +
                            QStringLiteral(", coalesce(sum(s.quantity), 0) AS quantity") + from +
                            QStringLiteral(" GROUP BY ") + merged;
    QString sql = QStringLiteral("SELECT s.part, s.quantity, ") + whole_units_sql(QStringLiteral("s.tamam"), 3);
    for (const char* c : unit_columns)
        sql += QStringLiteral(", ") + whole_units_sql(QStringLiteral("s.") + QString::fromLatin1(c), 6);
    sql += QStringLiteral(", p.name") + grouped_cards_named(grouped, company(), values) + QStringLiteral(" ORDER BY ") +
           conn.sql().code(QStringLiteral("s.part")) + QStringLiteral(", s.period_quantity, s.tamam, s.mavad_r");
    const db::row_set groups = conn.query(sql, values);
    // Read once for all groups; the loop then only looks up its product and stage.
    const auto times = product_stages(conn);
    std::vector<QVariantList> rows;
    for (const QVariantList& g : groups.rows()) {
        // The keys of product_stages are trimmed, so an untrimmed code would find no stage. The
        // result row keeps the code as stored.
        const QString part = g.value(0).toString().trimmed();
        const decimal quantity = decimal::from_variant(g.value(1));
        const decimal period = units_of(g.value(3), 6);
        const decimal standard = units_of(g.value(4), 6);
        decimal material = units_of(g.value(5), 6);
        // The financial and administrative cost is not spread.
        decimal conversion = units_of(g.value(6), 6) + units_of(g.value(7), 6) + units_of(g.value(8), 6) +
                             units_of(g.value(9), 6);
        // The unit cost report shows the stored tamam. The absorbed report replaces it with the
        // sum of the two spread parts, so its total leaves out mali_r.
        decimal tamam = units_of(g.value(2), 3);
        if (absorbed) {
            material *= quantity;
            conversion *= quantity;
            tamam = material + conversion;
        }
        stage_cells cells;
        for (int i = 0; i < stages.size(); ++i) {
            const auto found = times.find({part, stages[i]});
            // No time for this stage in the product's formula: the cell stays empty.
            if (found == times.end())
                continue;
            const auto& [time, mavad] = found->second;
            // A zero divisor makes only its own half zero; a product without a material standard
            // still gets its conversion cost spread.
            const decimal by_time = period.is_zero() ? decimal() : conversion * time / period;
            const decimal by_material = standard.is_zero() ? decimal() : material * mavad / standard;
            cells[static_cast<std::size_t>(i)] = db::rounded_to_even(by_time + by_material, 9);
        }
        rows.push_back(result_row(g.value(0), g.value(10), tamam, cells));
    }
    return {db::row_set::of(result_fields(), std::move(rows))};
}

// --- the window ------------------------------------------------------------------

struct stage_texts {
    QString caption;
    QString name_heading;   // the grid's and the print's
    // Empty for the cost element report, whose rows have no code.
    QString code_heading;
    QString total_heading;
};

stage_texts texts_of(stage_report r) {
    switch (r) {
    case stage_report::periods:
        return {QStringLiteral("گزارش تسهيم هزينه ها & توليد "), QStringLiteral("نام "), QString(),
                QStringLiteral("جمع هزينه هاي جذب شده")};
    case stage_report::unit_costs:
        return {QStringLiteral("گزارش تسهيم قيمت تمام شده  & توليد "), QStringLiteral("نام محصول"),
                QStringLiteral("كد محصول"), QStringLiteral("قيمت تمام شده")};
    // Leaves the switch for the return below, which also serves any value without a case of its
    // own.
    case stage_report::absorbed:
        break;
    }
    return {QStringLiteral("گزارش ميزان جذب هزينه ها & توليد "), QStringLiteral("نام محصول"),
            QStringLiteral("كد محصول"), QStringLiteral("جمع هزينه هاي جذب شده")};
}

// The list's value() gives an empty string past its end, so the columns beyond the last listed
// stage get a blank heading.
QString stage_heading(const QStringList& stages, int stage) { return stages.value(stage - 1); }

}  // namespace

// The one source of the name that ties the window to its print: registration uses it for the form,
// and with _rep added for the print and the layout.
QString stage_form_name(stage_report r) {
    switch (r) {
    case stage_report::periods:
        return QStringLiteral("tolid_tashim_doreh");
    case stage_report::unit_costs:
        return QStringLiteral("tolid_tashim_tamam");
    case stage_report::absorbed:
        break;
    }
    return QStringLiteral("tolid_tashim_expense");
}

QStringList stage_names(db::connection& conn) {
    const db::row_set rows = base_data::file_list_group(conn, 57, company());
    std::vector<std::pair<qint64, QString>> entries;
    for (const QVariantList& r : rows.rows())
        entries.emplace_back(r.value(1).toString().trimmed().toLongLong(), r.value(0).toString().trimmed());
    // Sorting by number puts 9 before 10, which text order would not. A key that is not a number
    // converts to 0, and equal keys keep the order of the lookup list.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    // The calculations index their 18 cells by position in this list without checking, so the
    // limit here keeps them inside the array.
    for (const auto& e : entries)
        if (names.size() < stage_columns)
            names << e.second;
    return names;
}

// The caller must pass at most 18 stages. The list is copied into the calculation, so later
// changes to the lookup list cannot shift amounts under the wrong headings of an open window.
ui::report_declaration stage_declaration(stage_report r, const QStringList& stages) {
    const stage_texts t = texts_of(r);
    ui::report_declaration d;
    d.name = stage_form_name(r);
    d.caption = t.caption;
    d.filters = {ui::date_range(), ui::month_picker(production_year_month)};
    for (ui::filter_spec& f : part_filter_panel())
        d.filters.push_back(std::move(f));
    const bool products = r != stage_report::periods;
    // Three lines a row, as printed: stages 1 to 6 beside the name, 7 to 12
    // beside the code, 13 to 18 beside the total.
    const QString amounts = products ? QStringLiteral("###,###.#########") : QStringLiteral("###,###.######");
    ui::grid_spec g;
    // Product rows close the first line with the code and the second with the name. Element rows
    // have no code, so their name comes first.
    const std::pair<QString, QString> closing[] = {
        {products ? QStringLiteral("part") : QStringLiteral("part_name"), products ? t.code_heading : t.name_heading},
        {products ? QStringLiteral("part_name") : QStringLiteral("part"), products ? t.name_heading : t.code_heading},
        {QStringLiteral("tamam"), t.total_heading}};
    for (int line = 0; line < 3; ++line) {
        // Stages are added from high to low within a line: month6 down to month1 and a closing
        // column, then month12 down to month7, then month18 down to month13.
        for (int stage = 6 * line + 6; stage > 6 * line; --stage) {
            g.columns.push_back({month(stage), stage_heading(stages, stage), 1300});
            g.formats[month(stage)] = amounts;
        }
        g.columns.push_back({closing[line].first, closing[line].second, line == 2 ? 1600 : 2500});
    }
    g.formats[QStringLiteral("tamam")] = amounts;
    d.grids = {g};
    if (r == stage_report::periods)
        d.compute = [stages](const ui::report_filters& f, db::connection& conn) {
            return spread_periods(f, conn, stages);
        };
    else
        d.compute = [stages, absorbed = r == stage_report::absorbed](const ui::report_filters& f,
                                                                     db::connection& conn) {
            return spread_products(f, conn, stages, absorbed);
        };
    if (r == stage_report::unit_costs)
        d.buttons = {{QStringLiteral("m_product"), QStringLiteral("اطلاعات محصول"),
                      [](ui::report_form& form) { open_product_of_row(form, true); }}};
    return d;
}

report::layout stage_layout(stage_report r) {
    const stage_texts t = texts_of(r);
    list_print m;
    m.layout = stage_form_name(r) + QStringLiteral("_rep");
    m.print_width = 13365;
    m.header_height = 3450;
    m.detail_height = 1170;
    m.footer_height = 465;
    // Equal margins on both sides: (13365 - 5955) / 2 = 3705.
    m.company_x = (13365 - 5955) / 2;
    m.title_x = (13365 - 3540) / 2;
    m.radif_x = 12809;
    m.date_x = 10765;
    m.date_caption_x = 11815;
    m.page_x = 7000;
    m.page_y = 90;
    m.title_text = r == stage_report::periods ? QStringLiteral("گزارش تسهيم هزينه ها")
                   : r == stage_report::unit_costs ? QStringLiteral("گزارش تسهيم قيمت تمام شده")
                                                    : QStringLiteral("گزارش ميزان جذب هزينه ها");
    m.captions = {{QStringLiteral("MTABAG"), QStringLiteral(":طبقه كالا"), 6700, 1800, 1700, 8450, 850},
                  {QStringLiteral("MGROUP"), QStringLiteral(":گروه كالا"), 6700, 2100, 1700, 8450, 850},
                  {QStringLiteral("mnum_part"), QStringLiteral(": كد كالا"), 3300, 1800, 1900, 5250, 850},
                  {QStringLiteral("mpart_mix"), QStringLiteral(": مجموع"), 3300, 2100, 1900, 5250, 850}};
    const QString amounts = QStringLiteral("###,###.#######");
    list_column name = column(QStringLiteral("part_name"), r == stage_report::periods ? QStringLiteral("نام") : t.name_heading,
                              9559, 3250);
    name.field2 = QStringLiteral("part");
    name.caption2 = t.code_heading;
    name.field3 = QStringLiteral("tamam");
    name.caption3 = t.total_heading;
    name.format3 = amounts;
    name.centred3 = true;
    m.columns.push_back(name);
    // Together 9436, taken leftwards from 9559, where the name column starts, so the sixth column
    // begins at 123. Widths that add up to more than 9559 would run off the left edge.
    const int widths[] = {1710, 1710, 1710, 1428, 1450, 1428};
    int x = 9559;
    for (int i = 1; i <= 6; ++i) {
        x -= widths[i - 1];
        // The caption stays empty because the stage texts are only known at printing, when they
        // are set on the frame as h_month1 to h_month18.
        list_column c = column(month(i), QString(), x, widths[i - 1], amounts);
        c.field2 = month(i + 6);
        c.format2 = amounts;
        c.field3 = month(i + 12);
        c.format3 = amounts;
        m.columns.push_back(c);
    }
    return list_print_layout(m);
}

void register_stage_reports() {
    for (stage_report r : {stage_report::periods, stage_report::unit_costs, stage_report::absorbed}) {
        const QString form = stage_form_name(r);
        register_report_form(form, [r] {
            // The stage texts are read when a declaration is built, not at registration. Without a
            // shared connection the window still gets its columns, with blank headings and no
            // stage amounts.
            return stage_declaration(r, db::has_shared() ? stage_names(db::shared()) : QStringList());
        });
        register_report_print(
            {form + QStringLiteral("_rep"),
             form,
             0,
             range_header(),
             {},
             [](tools::report_frame& frame, const ui::report_form& form) {
                 print_part_filters(frame, form.filters());
                 // The stage headings as the grid shows them, a saved layout's included.
                 ui::item_grid* grid = form.grid();
                 for (int stage = 1; stage <= stage_columns; ++stage) {
                     const int c = grid->column_of(month(stage));
                     // A column that the grid lacks, or one without a heading item, passes an
                     // empty heading instead of being skipped.
                     const QTableWidgetItem* heading = c < 0 ? nullptr : grid->horizontalHeaderItem(c);
                     frame.set_filter(QStringLiteral("h_") + month(stage), heading ? heading->text().trimmed() : QString());
                 }
             }},
            [r] { return stage_layout(r); });
    }
}

}  // namespace production_reports
