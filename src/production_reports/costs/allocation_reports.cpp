/*
 * Builds two wide reports on the final cards of a date range: the stored unit costs per product,
 * and a control that multiplies such costs by the completed quantity. Both take their filters from
 * allocation_frame and their page from allocation_print, and both start with cards_from, which
 * gives the FROM part of the query and fills its bound values. The first report leaves the
 * grouping to the database; the second reads single cards and groups them in memory. Result field
 * names join the pieces: grids, prints and totals refer to columns by them, so a renamed field
 * must change in each.
 */
#include "production_reports/costs/allocation_reports.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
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

namespace production_reports {

namespace {

// Read anew at each call, so a computation uses the company that is active when it runs.
int company() { return startup::login_state().active_company; }

// Each report has a form name and a print name; register_allocation_reports links the two.
const QString allocation_form = QStringLiteral("tolid_sahim");
const QString allocation_rep = QStringLiteral("tolid_sahim_rep");
const QString control_form = QStringLiteral("tolid_sahim_control");
const QString control_rep = QStringLiteral("tolid_sahim_control_rep");

// These texts are the options the user sees and also the value allocation compares with, so the
// filter and the test must keep sharing the constants.
const QString without_projects = QStringLiteral("محاسبه قيمت تمام شده بدون تفكيك پروژه ها");
const QString by_projects = QStringLiteral("محاسبه قيمت تمام شده بتفكيك پروژه ها");

// The work-in-progress label of a card's choice.
QString progress_label_sql() {
    // Needs the cards under the alias s. A choice other than 1 or 2, null included, gives an empty
    // text and not a null.
    return QStringLiteral("CASE WHEN s.choice = 2 THEN 'پايان دوره' WHEN s.choice = 1 THEN 'ابتداي دوره' ELSE '' END");
}

// The clause and the values for its placeholders belong together, so each query starts with a
// fresh list.
QString cards_from(const ui::report_filters& f, QVariantList& values) { return final_cards_from(f, company(), values); }

// The stored unit costs: cards agreeing in every grouped column share a row.
ui::report_results allocation(const ui::report_filters& f, db::connection& conn) {
    // Any text other than by_projects means the method without projects.
    const bool projects = f.text(QStringLiteral("ravash")) == by_projects;
    QVariantList values;
    const QString from = cards_from(f, values);
    // One list serves the inner SELECT, the GROUP BY and the outer SELECT, so the three stay in
    // step. A cost that was selected but not grouped would have no single value for its row.
    const QString costs = QStringLiteral("s.mavad_s, s.mavad_r, s.amal_r, s.sarbar_r, s.sayar_r, s.astah_r, s.mali_r, "
                                         "s.tamam, s.tamam_r");
    // The outer columns of the chosen method. Completion and its label are renamed to DARSAD and
    // NO, the names the grid uses.
    const QString progress = projects ? QStringLiteral("s.projeh")
                                      : QStringLiteral("s.darsad AS DARSAD, ") + progress_label_sql() +
                                            QStringLiteral(" AS NO");
    // The same choice for the inner query, which groups by the raw columns; the label is made from
    // choice in the outer query only. By projects, completion takes no part in the grouping.
    const QString split = projects ? QStringLiteral("s.projeh") : QStringLiteral("s.darsad, s.choice");
    // Two cards alike in all the grouped columns, with quantities 10 and 15, become one row of 25.
    // If only mavad_r differs they stay two rows, so no unit cost is ever averaged.
    const QString grouped = QStringLiteral("SELECT s.part, coalesce(sum(s.quantity), 0) AS quantity, ") + split +
                            QStringLiteral(", s.period, s.period_quantity, ") + costs + from +
                            QStringLiteral(" GROUP BY ") + costs +
                            QStringLiteral(", s.part, s.period, s.period_quantity, ") + split;
    // The outer query adds the product's name and unit to the groups. The list that cards_from has
    // filled goes on into grouped_cards_named, and the placeholders are matched by position, so
    // the two calls must keep this order.
    QString sql = QStringLiteral("SELECT s.part, s.quantity AS quantity, ") + progress +
                  QStringLiteral(", s.period, s.period_quantity AS sum_period, ") + costs +
                  QStringLiteral(", p.name AS part_name, p.unit") + grouped_cards_named(grouped, company(), values) +
                  QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("s.part"));
    // Rows of one product come in a fixed order: by project, or by progress;
    // then by production time.
    sql += projects ? QStringLiteral(", ") + conn.sql().code(QStringLiteral("s.projeh"))
                    : QStringLiteral(", s.darsad, s.choice");
    sql += QStringLiteral(", s.period_quantity");
    return {conn.query(sql, values)};
}

// The control: per group the quantity weighted by each card's completion
// share, times each actual unit cost, in exact decimals (the embedded
// database keeps the unit costs as doubles, so the products are taken here).
ui::report_results allocation_control(const ui::report_filters& f, db::connection& conn) {
    using db::decimal;
    // Filled by cards_from and bound unchanged, since the rest of this query adds no placeholder.
    QVariantList values;
    const QString from = cards_from(f, values);
    // One row per card, read by position below: 0 to 4 are part, quantity, darsad, choice and
    // production time, 5 to 10 the six unit costs, 11 to 13 name, unit and label. A column
    // inserted in between shifts these positions.
    const db::row_set cards = conn.query(
        QStringLiteral("SELECT s.part, s.quantity, s.darsad, s.choice, s.period_quantity, s.mavad_r, s.amal_r, "
                       "s.sarbar_r, s.sayar_r, s.astah_r, s.mali_r, p.name, p.unit, ") +
            progress_label_sql() + from + QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("s.part")) +
            QStringLiteral(", s.serial"),
        values);
    // One output row in the making. costs are the unit costs its cards have in common; quantity,
    // weighted and time add up over the cards.
    struct group {
        QVariantList head;  // part, darsad, label, name, unit
        decimal quantity, weighted, time;
        std::array<decimal, 6> costs;
    };
    // The vector keeps the groups in the order they first appear, by part and then serial; the map
    // serves only to find them. It holds positions and not pointers, because the vector may move
    // its elements when it grows.
    std::vector<group> groups;
    std::map<QString, std::size_t> index;
    for (const QVariantList& r : cards.rows()) {
        // Everything that must agree for cards to share a row. The label is left out because
        // choice already decides it.
        QStringList key{r.value(0).toString(), decimal::from_variant(r.value(2)).to_string(),
                        r.value(3).toString(), r.value(11).toString(), r.value(12).toString()};
        std::array<decimal, 6> costs;
        for (int e = 0; e < 6; ++e) {
            costs[static_cast<std::size_t>(e)] = decimal::from_variant(r.value(5 + e));
            key << costs[static_cast<std::size_t>(e)].to_string();
        }
        // The separator keeps neighbouring fields apart: without it 1 and 12 would give the same
        // key as 11 and 2.
        const QString k = key.join(QChar(0x1f));
        // groups.size() is the position the new group takes in the push_back below. For a known
        // key try_emplace leaves the stored position as it is.
        auto [it, added] = index.try_emplace(k, groups.size());
        if (added)
            groups.push_back({{r.value(0), decimal::from_variant(r.value(2)).to_variant(), r.value(13), r.value(11),
                               r.value(12)},
                              {}, {}, {}, costs});
        // Taken after the push_back, which could have made an earlier reference invalid.
        group& g = groups[it->second];
        const decimal quantity = decimal::from_variant(r.value(1));
        const decimal darsad = decimal::from_variant(r.value(2));
        // A darsad of zero counts as the whole quantity. Otherwise choice 1, the beginning of the
        // period, counts the part still to be done, and another choice the part done. For 50 units
        // at a darsad of 40, choice 1 gives 60 percent or 30 units, and choice 2 gives 20 units;
        // at a darsad of 0 all 50 count.
        const decimal share = darsad.is_zero() ? decimal(100)
                              : r.value(3).toLongLong() == 1 ? decimal(100) - darsad
                                                             : darsad;
        // quantity stays unweighted for the report's own column; only weighted enters the costs.
        g.quantity += quantity;
        g.weighted += quantity * share / decimal(100);
        g.time += decimal::from_variant(r.value(4));
    }
    std::vector<QVariantList> rows;
    for (const group& g : groups) {
        // The values must follow the names given to row_set::of below. head is taken apart because
        // name and unit come last, after the amounts.
        QVariantList row{g.head[0], g.quantity.to_variant(), g.head[1], g.head[2], g.time.to_variant()};
        decimal sum;
        // The amounts follow in the order the unit costs were selected, mavad_r to mali_r, and sum
        // is the total of these six without any rounding.
        for (const decimal& cost : g.costs) {
            // The cards of a group have equal unit costs, so one multiplication of the weighted
            // sum equals adding up card by card. 30 weighted units at a cost of 2.5 give 75.
            const decimal value = g.weighted * cost;
            sum += value;
            row << value.to_variant();
        }
        row << sum.to_variant() << g.head[3] << g.head[4];
        rows.push_back(std::move(row));
    }
    return {db::row_set::of({QStringLiteral("part"), QStringLiteral("quantity"), QStringLiteral("DARSAD"),
                             QStringLiteral("NO"), QStringLiteral("sum_period"), QStringLiteral("mavad_r"),
                             QStringLiteral("amal_r"), QStringLiteral("sarbar_r"), QStringLiteral("sayar_r"),
                             QStringLiteral("astah_r"), QStringLiteral("mali_r"), QStringLiteral("sum"),
                             QStringLiteral("part_name"), QStringLiteral("unit")},
                            std::move(rows))};
}

// The date range and the month picker take the first two places and the part panel follows;
// allocation_declaration relies on this when it inserts its own filter. Grids and computation are
// left to the caller.
ui::report_declaration allocation_frame(const QString& name, const QString& caption) {
    ui::report_declaration d;
    d.name = name;
    d.caption = caption;
    d.filters = {ui::date_range(), ui::month_picker(production_year_month)};
    for (ui::filter_spec& f : part_filter_panel())
        d.filters.push_back(std::move(f));
    d.buttons = {{QStringLiteral("m_product"), QStringLiteral("اطلاعات محصول"),
                  [](ui::report_form& form) { open_product_of_row(form, true); }}};
    d.calculation_reloads_layout = true;
    return d;
}

// A wide list of the allocated costs, its columns from `columns` right to left.
list_print allocation_print(const QString& layout, int width, std::vector<list_column> columns,
                            std::initializer_list<const char*> totalled, const char* title) {
    // Must come before columns is moved into the print and before the search for the first total
    // at the end, which reads these marks. The names have to be fields of the given columns.
    total_columns(columns, totalled);
    list_print m;
    m.layout = layout;
    m.print_width = width;
    m.detail_height = 350;
    // Headings of two lines: the long cost captions wrap in their cells,
    // which take two lines of the report font.
    m.heading_height = 780;
    // 780 less 285 lengthens the page header by 495, to make room for the taller headings.
    m.header_height += m.heading_height - 285;
    // Centres two fields 5955 and 3540 wide: on a print of 23175 they start at 8610 and 9817,
    // where the integer division drops a half.
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3540) / 2;
    // The columns are laid out leftwards from here, so this is also the right edge of the first
    // one.
    m.radif_x = width - 436 - 100;
    int x = m.radif_x;
    // Replaces the x of 0 the callers pass. At a width of 23175 radif_x is 22639, so part, 1300
    // wide, starts at 21339 and part_name, 2500 wide, at 18839. The widths together must stay
    // below radif_x, or the last columns would get a negative x; the two prints use 21100 of 22639
    // and 16700 of 18754.
    for (list_column& c : columns) {
        x -= c.width;
        c.x = x;
        c.total_format = c.format;
    }
    m.columns = std::move(columns);
    m.date_x = width - 2600;
    m.date_caption_x = width - 1550;
    const int right = width - 6000;
    // fill_allocation_header sets its texts under these three names, so they must match there.
    m.captions = {{QStringLiteral("MTABAG"), QStringLiteral(":طبقه كالا "), right, 1800, 1700, right + 1750, 850},
                  {QStringLiteral("MGROUP"), QStringLiteral(":گروه كالا"), right, 2100, 1700, right + 1750, 850},
                  {QStringLiteral("mpart_mix"), QStringLiteral(": مجموع كالا"), right - 3000, 1800, 1700,
                   right - 1250, 850}};
    // The totals' captions stand right of the first totalled column.
    for (const list_column& c : m.columns)
        if (c.total) {
            // The right edge of the column. In the allocation print this is quantity, from 15039
            // to 16339, so the caption starts at 16339. If no column is totalled, both fields keep
            // the values they had.
            m.total_caption_x = c.x + c.width;
            m.total_caption_width = 1200;
            break;
        }
    m.title_text = QString::fromUtf8(title);
    return m;
}

// The unit costs and times with their six places each, so that a column's
// figures stand point under point; zero prints empty.
const QString unit_costs = QStringLiteral("###,##0.000000;-###,##0.000000;");

// Serves both prints, which have the same captions. The names set are the print's and may differ
// from the form's filters: part_mix_list goes to mpart_mix. The fiscal year comes from the frame's
// values and not from the form.
void fill_allocation_header(tools::report_frame& frame, const ui::report_form& form) {
    const ui::report_filters f = form.filters();
    frame.set_filter(QStringLiteral("MTABAG"), tools::filter_text(f.text(QStringLiteral("mtabag")), tools::no_tabag_text));
    frame.set_filter(QStringLiteral("MGROUP"), tools::filter_text(f.text(QStringLiteral("mgroup")), tools::no_group_text));
    frame.set_filter(QStringLiteral("mpart_mix"),
                     tools::filter_text(f.text(QStringLiteral("part_mix_list")), tools::no_part_mix_text));
    frame.set_filter(QStringLiteral("daftar"), QStringLiteral("سال مالي ") + frame.values().fiscal_year);
}

}  // namespace

ui::report_declaration allocation_declaration() {
    ui::report_declaration d = allocation_frame(allocation_form, QStringLiteral("گزارش تسهيم  & توليد "));
    // Place 2 lies after the date range and the month picker and before the part panel, so
    // allocation_frame must already have put those two in.
    d.filters.insert(d.filters.begin() + 2, ui::choice_filter(QStringLiteral("ravash"), QStringLiteral("روش محاسبه"),
                                                               {without_projects, by_projects}));
    ui::grid_spec g;
    // One grid serves both methods: the query by projects fills projeh, the other one DARSAD and
    // NO.
    g.columns = {{QStringLiteral("tamam_r"), QStringLiteral("قيمت تمام شده با مالي و اداري"), 1500},
                 {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1300},
                 {QStringLiteral("mali_r"), QStringLiteral("مالي و اداري واقعي"), 1300},
                 {QStringLiteral("sayar_r"), QStringLiteral("ساير واقعي"), 1200},
                 {QStringLiteral("astah_r"), QStringLiteral("استهلاك واقعي"), 1200},
                 {QStringLiteral("sarbar_r"), QStringLiteral("سربار واقعي"), 1200},
                 {QStringLiteral("amal_r"), QStringLiteral("عملياتي واقعي"), 1200},
                 {QStringLiteral("mavad_r"), QStringLiteral("مواد واقعي"), 1200},
                 {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1200},
                 {QStringLiteral("unit"), QStringLiteral("واحد"), 800},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                 {QStringLiteral("part"), QStringLiteral("كد محصول"), 1300},
                 {QStringLiteral("period"), QStringLiteral("زمان توليد يك واحد"), 1300},
                 {QStringLiteral("sum_period"), QStringLiteral("زمان توليد"), 1200},
                 {QStringLiteral("center"), QStringLiteral("مركز"), 800},
                 {QStringLiteral("projeh"), QStringLiteral("پروژه"), 800},
                 {QStringLiteral("DARSAD"), QStringLiteral("درصد"), 800},
                 {QStringLiteral("NO"), QStringLiteral("در جريان ساخت"), 1200}};
    d.grids = {g};
    d.compute = allocation;
    return d;
}

report::layout allocation_layout() {
    // Columns run from the right edge of the page to the left, so part, the first one, prints
    // rightmost. The second list names the fields to be totalled and must be spelled like the
    // columns' fields.
    list_print m = allocation_print(
        allocation_rep, 23175,
        {column(QStringLiteral("part"), QStringLiteral("كد كالا"), 0, 1300),
         column(QStringLiteral("part_name"), QStringLiteral("نام كالا"), 0, 2500),
         column(QStringLiteral("unit"), QStringLiteral("واحد كالا"), 0, 900),
         column(QStringLiteral("center"), QStringLiteral("مركز"), 0, 800),
         column(QStringLiteral("projeh"), QStringLiteral("پروژه"), 0, 800),
         column(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 0, 1300, QStringLiteral("###,###.##")),
         column(QStringLiteral("sum_period"), QStringLiteral("زمان توليد"), 0, 1400, unit_costs),
         column(QStringLiteral("mavad_r"), QStringLiteral("هزينه مواد واقعي"), 0, 1400, unit_costs),
         column(QStringLiteral("amal_r"), QStringLiteral("هزينه عملياتي واقعي"), 0, 1400, unit_costs),
         column(QStringLiteral("sarbar_r"), QStringLiteral("هزينه سربار واقعي"), 0, 1400, unit_costs),
         column(QStringLiteral("astah_r"), QStringLiteral("هزينه استهلاك واقعي"), 0, 1400, unit_costs),
         column(QStringLiteral("sayar_r"), QStringLiteral("هزينه ساير واقعي"), 0, 1400, unit_costs),
         column(QStringLiteral("mali_r"), QStringLiteral("هزينه مالي و اداري واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 0, 1400, unit_costs),
         column(QStringLiteral("tamam_r"), QStringLiteral("قيمت تمام شده با هزينه هاي مالي و اداري"), 0, 2200, unit_costs)},
        {"quantity", "sum_period", "mavad_r", "amal_r", "sarbar_r", "astah_r", "sayar_r", "mali_r", "tamam", "tamam_r"},
        "گزارش تسهيم");
    return without_page_number(list_print_layout(m));
}

ui::report_declaration allocation_control_declaration() {
    // Takes the frame's filters as they are: there is no method to choose, since
    // allocation_control groups by completion in every case.
    ui::report_declaration d = allocation_frame(control_form, QStringLiteral("گزارش كنترل تسهيم & توليد "));
    ui::grid_spec g;
    // The fields ending in _r have the names of the first report's unit costs but hold amounts
    // here, the weighted quantity times the unit cost. sum adds up the six of them.
    g.columns = {{QStringLiteral("sum"), QStringLiteral("جمع هزينه ها"), 1500},
                 {QStringLiteral("mali_r"), QStringLiteral("مالي و اداري توليد"), 1300},
                 {QStringLiteral("sayar_r"), QStringLiteral("ساير توليد"), 1200},
                 {QStringLiteral("astah_r"), QStringLiteral("استهلاك توليد"), 1200},
                 {QStringLiteral("sarbar_r"), QStringLiteral("سربار توليد"), 1200},
                 {QStringLiteral("amal_r"), QStringLiteral("عملياتي توليد"), 1200},
                 {QStringLiteral("mavad_r"), QStringLiteral("مواد توليد"), 1200},
                 {QStringLiteral("sum_period"), QStringLiteral("زمان توليد"), 1200},
                 {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1200},
                 {QStringLiteral("unit"), QStringLiteral("واحد"), 800},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                 {QStringLiteral("part"), QStringLiteral("كد محصول"), 1300},
                 {QStringLiteral("DARSAD"), QStringLiteral("درصد"), 800},
                 {QStringLiteral("NO"), QStringLiteral("نيمه ساخته"), 1200}};
    d.grids = {g};
    d.compute = allocation_control;
    return d;
}

report::layout allocation_control_layout() {
    // Narrower than the allocation print because it has fewer columns. Completion, its label and
    // the sum of the costs appear in the grid only.
    list_print m = allocation_print(
        control_rep, 19290,
        {column(QStringLiteral("part"), QStringLiteral("كد كالا"), 0, 1300),
         column(QStringLiteral("part_name"), QStringLiteral("نام كالا"), 0, 2500),
         column(QStringLiteral("unit"), QStringLiteral("واحد كالا"), 0, 900),
         column(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 0, 1300, QStringLiteral("###,###.##")),
         column(QStringLiteral("sum_period"), QStringLiteral("زمان توليد"), 0, 1400, unit_costs),
         column(QStringLiteral("mavad_r"), QStringLiteral("هزينه مواد واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("amal_r"), QStringLiteral("هزينه عملياتي واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("sarbar_r"), QStringLiteral("هزينه سربار واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("astah_r"), QStringLiteral("هزينه استهلاك واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("sayar_r"), QStringLiteral("هزينه ساير واقعي"), 0, 1500, unit_costs),
         column(QStringLiteral("mali_r"), QStringLiteral("هزينه مالي و اداري واقعي"), 0, 1800, unit_costs)},
        {"quantity", "sum_period", "mavad_r", "amal_r", "sarbar_r", "astah_r", "sayar_r", "mali_r"},
        "گزارش كنترل تسهيم");
    return without_page_number(list_print_layout(m));
}

void register_allocation_reports() {
    // The form and its print are joined by the form name, so both calls must use the same
    // constant.
    register_report_form(allocation_form, allocation_declaration);
    register_report_print({allocation_rep, allocation_form, 0, range_header(), {}, fill_allocation_header},
                          allocation_layout);

    // The control is registered in the same way and shares the header function, which works for it
    // because allocation_print gives both prints the same captions.
    register_report_form(control_form, allocation_control_declaration);
    register_report_print({control_rep, control_form, 0, range_header(), {}, fill_allocation_header},
                          allocation_control_layout);
}

}  // namespace production_reports
