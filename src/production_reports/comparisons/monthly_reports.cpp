/*
 * Compares months side by side: production per product, machine or centre with its unit cost, and
 * the use of raw materials. A shape of strings per key supplies the names, joins and grouping, so
 * one statement, one grid and one print builder serve the three production forms. Each statement
 * fetches twelve months in one pass, and the half-year boxes merely hide or show columns.
 * Generated names such as month3 and month3_1 link SQL aliases, grid columns and print fields.
 * Registration pairs each form with its prints.
 */
#include "production_reports/comparisons/monthly_reports.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "production/reporting/row_figures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace production_reports {

namespace {

int company() { return startup::login_state().active_company; }

// The quantity of month 3 is month3 and its unit cost month3_1. Statements, grids and prints build
// their names here, so a change of the pattern reaches them together.
QString month_field(int month, bool cost = false) {
    return QStringLiteral("month%1").arg(month) + (cost ? QStringLiteral("_1") : QString());
}

QString in_month(const QString& date_column, int month) { return in_month_sql(date_column, month); }

// Sums the value over the rows of one month. Rows of other months add 0 instead of being filtered
// out, which lets twelve such sums stand in one grouped statement.
QString month_sum(const QString& date_column, int month, const QString& value) {
    return QStringLiteral("sum(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(in_month(date_column, month), value);
}

// A unit cost: the amount over the quantity, 0 where there is no quantity.
QString unit_cost(const QString& amount, const QString& quantity) {
    // The factor 1.0 keeps the database from dividing whole numbers: 7 over 2 gives 3.5, not 3.
    // The arguments are placed without brackets, so each must be a single term such as a sum(...).
    return QStringLiteral("CASE WHEN %2 = 0 THEN 0 ELSE %1 * 1.0 / %2 END").arg(amount, quantity);
}

const QString quantity_format = QStringLiteral("###,###.##");
const QString cost_format = QStringLiteral("###,###.###");
const QString unit_cost_caption = QStringLiteral("قيمت تمام شده");

// part_to_show and the part master on the current row's part; nothing on
// an empty grid.
void open_part(ui::report_form& form) {
    ui::item_grid* g = form.grid();
    const int row = g->acting_row();
    if (row < 0)
        return;
    // Set before the form is shown, because show_form is given just the form's name and no part.
    startup::to_show().part_to_show = g->cell(row, g->column_of(QStringLiteral("part"))).trimmed();
    startup::show_form(QStringLiteral("stock_part"));
}

// The print's page-header boxes of the part filters: class and group at the
// right, collection and code pattern in the middle.
const std::vector<list_print::caption_box> part_filter_boxes = {
    {QStringLiteral("MTABAG"), QStringLiteral(":طبقه كالا "), 9700, 1800, 1700, 11450, 850},
    {QStringLiteral("MGROUP"), QStringLiteral(":گروه كالا"), 9700, 2100, 1700, 11450, 850},
    {QStringLiteral("mpart_mix"), QStringLiteral(": مجموع"), 5300, 1800, 2000, 7350, 850},
    {QStringLiteral("mnum_part"), QStringLiteral(": كد كالا "), 5300, 2100, 2000, 7350, 850},
};

// Gives the part-filter printing the signature of a print's frame function, so it can be passed to
// a registration as it is.
void print_form_part_filters(tools::report_frame& frame, const ui::report_form& form) {
    production_reports::print_part_filters(frame, form.filters());
}

// A monthly list of two lines a product on 13365 twips: the row number, the
// name over the code, and six month columns, the first line's figures over
// the second's, each with its page and running totals.
list_print monthly_print(const QString& layout, const QString& title) {
    list_print m;
    m.layout = layout;
    m.print_width = 13365;
    m.header_height = 3135;
    m.detail_height = 796;
    m.footer_height = 1760;
    // Centres a box 5955 wide on the page: (13365 - 5955) / 2 = 3705. The title is centred the
    // same way from its width of 3540.
    m.company_x = (13365 - 5955) / 2;
    m.title_x = (13365 - 3540) / 2;
    m.logo_x = 425;
    // These forms filter by part and have no date range to print.
    m.with_dates = false;
    m.daftar_x = 540;
    m.date_time_x = 135;
    m.radif_x = 12809;
    // The totals' caption covers the name column, from 9559 to 12809, where the row number begins.
    m.total_caption_x = 9559;
    m.total_caption_width = 3250;
    m.page_x = 12400;
    m.page_y = 1450;
    m.captions = part_filter_boxes;
    m.title_text = title;
    return m;
}

// The month columns from right to left: the month whose name heads the
// first line, its second-line field and heading, at their places.
void add_month_columns(list_print& m, int first_month, const std::function<QString(int)>& second_field,
                       const std::function<QString(int)>& second_caption, const QString& second_format) {
    // The widths add up to 9436, so six columns starting from 9559 reach down to 123. Wider
    // columns would run off the left edge.
    const int widths[] = {1710, 1710, 1710, 1428, 1450, 1428};
    int x = 9559;
    for (int i = 0; i < 6; ++i) {
        const int month = first_month + i;
        // Moved before it is used, since x is a left edge: the first month lies at 9559 - 1710 =
        // 7849, touching the name column.
        x -= widths[i];
        list_column c;
        c.field = month_field(month);
        c.caption = calendar::month_name(month);
        c.x = x;
        c.width = widths[i];
        c.format = quantity_format;
        c.total = true;
        c.total_format = quantity_format;
        // The caller decides what stands under the month: its unit cost in the production prints,
        // the month six later in the consumption print.
        c.field2 = second_field(month);
        c.caption2 = second_caption(month);
        c.format2 = second_format;
        c.total_format2 = QStringLiteral("###,###");
        m.columns.push_back(c);
    }
}

list_column name_column(const QString& name, const QString& caption, const QString& code, const QString& code_caption) {
    list_column c;
    c.field = name;
    c.caption = caption;
    // The left edge equals the starting x in add_month_columns; the two must change together or
    // the columns overlap or part.
    c.x = 9559;
    c.width = 3250;
    c.field2 = code;
    c.caption2 = code_caption;
    c.left2 = true;
    return c;
}

// Both ends are included, so 7 and 12 give six names; a first month after the last gives an empty
// list.
QStringList month_fields(int first, int last) {
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << month_field(n);
    return out;
}

// --- production per product, machine and centre ------------------------------

struct monthly_shape {
    // The members are filled by position in shape_of and are all strings. A member added or moved
    // here without the same change in each branch there would still compile and put texts in the
    // wrong places.
    QString form;
    QString caption;
    QString layout;       // the first half's print; the second's ends in 1
    QString layout2;
    QString print_title;
    QString name_field, name_caption;
    QString code_field, code_caption;
    // Begins with a space when it is not empty, because it is appended directly to the end of the
    // stock_part join.
    QString join;         // the key's table joined to the cards `s`
    QString key_select;   // the key's columns
    QString group;        // GROUP BY
    QString order;        // ORDER BY
    // The print's headings of the name column and of the month columns' second line.
    QString print_name, print_code, print_name2, print_code2;
    QString cost_heading, cost_heading2;
};

// Gives the strings of one key. The SELECT aliases in key_select must equal name_field and
// code_field, by which the grid and the print find the two columns.
monthly_shape shape_of(monthly_key key) {
    const QString per_average = QStringLiteral("في متوسط توليد");
    switch (key) {
    case monthly_key::product:
        // The join is empty because the shared statement already joins stock_part as p for the
        // part filters, and the product's name comes from there.
        return {QStringLiteral("tolid_scale_tolid"), QStringLiteral("مقايسه توليد ماهيانه & توليد "),
                QStringLiteral("tolid_scale_tolid_REP"), QStringLiteral("tolid_scale_tolid1_REP"),
                QStringLiteral("مقايسه توليد ماهيانه محصولات"), QStringLiteral("part_name"),
                QStringLiteral("نام محصول"), QStringLiteral("part"), QStringLiteral("كد محصول"), QString(),
                QStringLiteral("s.part AS part, p.name AS part_name"), QStringLiteral("s.part, p.name"),
                QStringLiteral("p.name, s.part"), QStringLiteral("نام محصول"), QStringLiteral("كد محصول"),
                QStringLiteral("نام محصول"), QStringLiteral("كد محصول"), per_average, per_average};
    case monthly_key::machine:
        // Cards hold the machine's serial, but rows are grouped by its number and name. Two
        // machines alike in both share one row, and cards without a matching machine drop out of
        // the inner join.
        return {QStringLiteral("tolid_scale_machine"),
                QStringLiteral("مقايسه توليد ماهيانه ماشينهاي توليد & توليد "),
                QStringLiteral("tolid_scale_machine_REP"), QStringLiteral("tolid_scale_machine1_REP"),
                QStringLiteral("مقايسه توليد ماهيانه ماشينهاي توليد"), QStringLiteral("machine_name"),
                QStringLiteral("نام دستگاه"), QStringLiteral("machine_number"), QStringLiteral("سريال دستگاه"),
                QStringLiteral(" JOIN tolid_machine m ON m.serial = s.machine AND m.company = s.company"),
                QStringLiteral("m.number AS machine_number, m.name AS machine_name"),
                QStringLiteral("m.number, m.name"), QStringLiteral("m.name, m.number"),
                QStringLiteral("نام ماشين"), QStringLiteral("سريال ماشين"), QStringLiteral("نام دستگاه"),
                QStringLiteral("كد دستگاه"), per_average, per_average};
    // The centre's shape is returned after the switch, so the function ends in a return on each
    // path.
    case monthly_key::centre:
        break;
    }
    return {QStringLiteral("tolid_scale_center"), QStringLiteral("مقايسه توليد ماهيانه مراكز & توليد "),
            QStringLiteral("tolid_scale_center_REP"), QStringLiteral("tolid_scale_center1_REP"),
            QStringLiteral("مقايسه توليد ماهيانه مراكز"), QStringLiteral("center_name"), QStringLiteral("نام مركز"),
            QStringLiteral("center"), QStringLiteral("كد مركز"),
            QStringLiteral(" JOIN center c ON c.center_code = s.center AND c.company = s.company"),
            QStringLiteral("s.center AS center, c.center_name AS center_name"), QStringLiteral("s.center, c.center_name"),
            QStringLiteral("c.center_name, s.center"), QStringLiteral("نام مركز"), QStringLiteral("كد مركز"),
            QStringLiteral("نام مركز"), QStringLiteral("كد مركز"), QStringLiteral("مبلغ"), per_average};
}

// One grouped pass over the final, non-void cards of the product filters:
// every month's quantity and unit cost and the year's, all twelve months at
// once, so the half-year switch needs no query.
ui::report_results monthly_production(const monthly_shape& shape, const ui::report_filters& f,
                                      db::connection& conn) {
    const int co = company();
    ui::condition c;
    c.add(QStringLiteral("s.final = 1 AND s.batel = 0"));
    // The filters refer to the aliases p and s.part, which the FROM clause below must keep.
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("s.part"), co);
    QStringList figures;
    for (int n = 1; n <= 12; ++n)
        figures << month_sum(QStringLiteral("s.date"), n, QStringLiteral("s.quantity")) + QStringLiteral(" AS ") +
                       month_field(n);
    // Takes in the selected cards without a month test, unlike the sums before it.
    figures << QStringLiteral("sum(s.quantity) AS sum_end");
    for (int n = 1; n <= 12; ++n)
        figures << unit_cost(month_sum(QStringLiteral("s.date"), n, QStringLiteral("s.amount")),
                             month_sum(QStringLiteral("s.date"), n, QStringLiteral("s.quantity"))) +
                       QStringLiteral(" AS ") + month_field(n, true);
    // The average over the whole is total amount over total quantity, not the mean of the monthly
    // costs. With 10 units for 100 and 30 units for 600, the months cost 10 and 20 but the whole
    // 700 / 40 = 17.5.
    figures << unit_cost(QStringLiteral("sum(s.amount)"), QStringLiteral("sum(s.quantity)")) +
                   QStringLiteral(" AS sum_end_1");
    // The company's placeholder opens the WHERE clause, ahead of the filters' ones. The month
    // tests come earlier in the text but have no values bound for them.
    QVariantList values{co};
    values += c.params();
    return {conn.query(QStringLiteral("SELECT ") + shape.key_select + QStringLiteral(", ") +
                           figures.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM tolid_generate s JOIN stock_part p ON p.number = s.part AND "
                                          "p.company = s.company") +
                           shape.join + QStringLiteral(" WHERE s.company = ? AND ") + c.where() +
                           QStringLiteral(" GROUP BY ") + shape.group + QStringLiteral(" ORDER BY ") + shape.order,
                       values)};
}

// Shows the months of the half whose box is ticked: the same six column
// places show months 1 to 6 or 7 to 12, quantities and unit costs alike.
void show_half(ui::report_form& form, bool first) {
    ui::item_grid* g = form.grid();
    for (int n = 1; n <= 12; ++n)
        for (bool cost : {false, true}) {
            // A month without a column in the grid gives a negative index and is passed over.
            const int c = g->column_of(month_field(n, cost));
            // Hides a month when its half is not the chosen one. With the first half chosen, month
            // 3 compares true with true and stays, while month 9 compares false with true and is
            // hidden.
            if (c >= 0)
                g->setColumnHidden(c, (n <= 6) != first);
        }
    // The totals are placed again once the columns have changed, as hiding some of them moves the
    // others.
    form.place_totals();
}

QCheckBox* check(const ui::report_form& form, const char* name) {
    // The cast is not checked at run time, so the name must belong to a filter declared with
    // check_filter.
    return static_cast<QCheckBox*>(form.filter(QString::fromLatin1(name)));
}

// Either box ticked or cleared leaves the other in the opposite state.
void use_half_year_boxes(ui::report_form& form) {
    QCheckBox* first = check(form, "month_first");
    QCheckBox* second = check(form, "month_second");
    const auto set = [&form, first, second](bool first_half) {
        // Without the blockers, setChecked would emit toggled and run this function again from
        // inside itself. They last until the end of the call, so show_half runs once per click.
        const QSignalBlocker a(first), b(second);
        first->setChecked(first_half);
        second->setChecked(!first_half);
        show_half(form, first_half);
    };
    // The form is the context object, so the connections end with it and the captured reference is
    // not used after that. Ticking the second box calls set(false), which clears the first and
    // shows months 7 to 12; clearing it calls set(true).
    QObject::connect(first, &QCheckBox::toggled, &form, [set](bool on) { set(on); });
    QObject::connect(second, &QCheckBox::toggled, &form, [set](bool on) { set(!on); });
    set(true);
}

// The name column goes in first and the months follow to its left. Quantities stand on the first
// line and the unit costs of the same months below them.
list_print monthly_production_print(const monthly_shape& shape, bool first_half) {
    list_print m = monthly_print(first_half ? shape.layout : shape.layout2, shape.print_title);
    if (!first_half)
        m.header_height = 3030;
    m.columns.push_back(name_column(shape.name_field, first_half ? shape.print_name : shape.print_name2,
                                    shape.code_field, first_half ? shape.print_code : shape.print_code2));
    // Copied into the caption function, which then returns the same heading for each of the six
    // months.
    const QString heading = first_half ? shape.cost_heading : shape.cost_heading2;
    add_month_columns(
        m, first_half ? 1 : 7, [](int n) { return month_field(n, true); }, [heading](int) { return heading; },
        QStringLiteral("###,###"));
    return m;
}

}  // namespace

// Read from the shape, so the name cannot differ from the one under which the form is registered.
QString monthly_form_name(monthly_key key) { return shape_of(key).form; }

ui::report_declaration monthly_production_declaration(monthly_key key) {
    const monthly_shape shape = shape_of(key);
    ui::report_declaration d;
    d.name = shape.form;
    d.caption = shape.caption;
    d.filters = part_filter_panel();
    // show_half and use_half_year_boxes look the two boxes up by these names.
    d.filters.push_back(ui::check_filter(QStringLiteral("month_first"), QStringLiteral("شش ماهه اول")));
    d.filters.push_back(ui::check_filter(QStringLiteral("month_second"), QStringLiteral("شش ماهه دوم")));
    ui::grid_spec g;
    for (bool cost : {false, true}) {
        // Months descend within each half, so in a grid read from the right month 1 or 7 comes
        // first. The name column closes the run of quantities and the code column the run of
        // costs.
        for (int n : {6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7}) {
            g.columns.push_back({month_field(n, cost), cost ? unit_cost_caption : calendar::month_name(n), 1200});
            g.blank_zero << month_field(n, cost);
            g.formats[month_field(n, cost)] = cost ? cost_format : quantity_format;
        }
        if (!cost)
            g.columns.push_back({shape.name_field, shape.name_caption, 2500});
    }
    g.columns.push_back({shape.code_field, shape.code_caption, 1200});
    // These two columns have no heading and no width. They are there so that show_row_figures can
    // take the sums and the overall unit cost from the row.
    g.columns.push_back({QStringLiteral("sum_end"), QString(), 0, true});
    g.columns.push_back({QStringLiteral("sum_end_1"), QString(), 0, true});
    g.trimmed = {shape.name_field};
    d.grids = {g};
    d.calculation_reloads_layout = true;
    // The layout file may hold the other half's columns: the ticked box rules.
    d.calculated = [](ui::report_form& form) {
        // Without this the grid could show one half while the box of the other is ticked.
        show_half(form, check(form, "month_first")->isChecked());
        // An empty grid has no row to take figures from, so the labels are set to 0 here. They
        // must carry the names that make_monthly_production_form gives to show_row_figures.
        if (form.grid()->data_row_count() == 0)
            for (const char* label : {"sum_quantity", "sum_amount"})
                form.findChild<QLabel*>(QString::fromLatin1(label))->setText(QStringLiteral("0"));
    };
    // The shape is captured by value because the function outlives this call.
    d.compute = [shape](const ui::report_filters& f, db::connection& conn) { return monthly_production(shape, f, conn); };
    if (key == monthly_key::product)
        d.buttons = {{QStringLiteral("SSCommand3"), QStringLiteral("تعريف كالا"), open_part}};
    if (key == monthly_key::centre)
        d.buttons = {{QStringLiteral("SSCommand1"), QStringLiteral("نمودار"), {}}};
    return d;
}

// The boxes are wired after the form is built, since they are looked up in it. That step also
// ticks the first half and hides the other, before any calculation. The caller receives the new
// form.
ui::report_form* make_monthly_production_form(monthly_key key) {
    auto* form = new ui::report_form(monthly_production_declaration(key));
    use_half_year_boxes(*form);
    show_row_figures(*form, QStringLiteral("جمع تعداد و في متوسط "),
                     {{QStringLiteral("sum_quantity"), QStringLiteral("sum_end"), QStringLiteral("###,##0.0#")},
                      {QStringLiteral("sum_amount"), QStringLiteral("sum_end_1"), QStringLiteral("###,###")}});
    return form;
}

report::layout monthly_production_layout(monthly_key key, bool first_half) {
    return list_print_layout(monthly_production_print(shape_of(key), first_half));
}

// --- raw-material consumption ---------------------------------------------------

namespace {

const QString consumption_form = QStringLiteral("tolid_scale_product");
const QString consumption_rep = QStringLiteral("tolid_scale_product_REP");

// The lines of final, non-void store issues whose centre is one that the
// company's production cards name (any card), per part and month.
ui::report_results material_consumption(const ui::report_filters& f, db::connection& conn) {
    // Reads store issues instead of production cards, but returns the same month fields and
    // sum_end as the production statement, so the grid and the figures below it work alike.
    const int co = company();
    ui::condition c;
    c.add(QStringLiteral("s.final = 1 AND s.batel = 0 AND s.no_sanad = 2"));
    // Narrows the issues to centres that take part in production. The subquery has its own company
    // placeholder, so the company is bound twice: first for the WHERE clause and again here,
    // before the values of the part filters.
    c.add(QStringLiteral("sr.center IN (SELECT DISTINCT g.center FROM tolid_generate g WHERE g.company = ?)"), {co});
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("sr.part"), co);
    QStringList figures;
    for (int n = 1; n <= 12; ++n)
        figures << month_sum(QStringLiteral("s.date"), n, QStringLiteral("sr.quantity")) + QStringLiteral(" AS ") +
                       month_field(n);
    QVariantList values{co};
    values += c.params();
    // Lines are joined to their issue on serial, no_sanad and company together. The join to
    // stock_part leaves out lines whose part has no entry in the company.
    return {conn.query(
        QStringLiteral("SELECT sr.part AS part, p.name AS part_name, ") + figures.join(QStringLiteral(", ")) +
            QStringLiteral(", sum(sr.quantity) AS sum_end FROM stock_book s "
                           "JOIN stock_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                           "AND sr.company = s.company "
                           "JOIN stock_part p ON p.number = sr.part AND p.company = s.company "
                           "WHERE s.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY sr.part, p.name ORDER BY p.name, sr.part"),
        values)};
}

}  // namespace

ui::report_declaration material_consumption_declaration() {
    ui::report_declaration d;
    d.name = consumption_form;
    d.caption = QStringLiteral("مقايسه مصرف ماهيانه مواد اوليه & توليد ");
    // The panel is reordered by index, so this relies on the order in which part_filter_panel
    // returns its first four filters.
    const std::vector<ui::filter_spec> parts = part_filter_panel();
    // Group before class, as the panel reads from the right.
    d.filters = {parts[1], parts[0], parts[2], parts[3]};
    ui::grid_spec g;
    // The 0 is no month but marks the place of the name column, between month 1 and month 12.
    for (int n : {6, 5, 4, 3, 2, 1, 0, 12, 11, 10, 9, 8, 7}) {
        if (n == 0) {
            g.columns.push_back({QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3572});
            continue;
        }
        g.columns.push_back({month_field(n), calendar::month_name(n), 2646});
        g.blank_zero << month_field(n);
        g.formats[month_field(n)] = quantity_format;
    }
    g.columns.push_back({QStringLiteral("part"), QStringLiteral("كد كالا"), 3572});
    g.columns.push_back({QStringLiteral("sum_end"), QString(), 0, true});
    d.grids = {g};
    d.calculation_reloads_layout = true;
    d.calculated = [](ui::report_form& form) {
        // As in the production forms, the figure under an empty grid is set to 0, since there is
        // no row to supply it.
        if (form.grid()->data_row_count() == 0)
            form.findChild<QLabel*>(QStringLiteral("sum_quantity"))->setText(QStringLiteral("0"));
    };
    d.compute = material_consumption;
    d.buttons = {{QStringLiteral("SSCommand3"), QStringLiteral("تعريف كالا"), open_part}};
    return d;
}

// Unlike the production forms, this one has no half-year boxes: its grid shows twelve months at
// once, and one figure, the sum of the current row, stands below.
ui::report_form* make_material_consumption_form() {
    auto* form = new ui::report_form(material_consumption_declaration());
    show_row_figures(*form, QStringLiteral("جمع مصرف ساليانه "),
                     {{QStringLiteral("sum_quantity"), QStringLiteral("sum_end"), QStringLiteral("###,##0.0#")}});
    return form;
}

report::layout material_consumption_layout() {
    // One print covers the year. Each of the six columns holds two months, month 1 over month 7
    // and so on to month 6 over month 12, both with quantities.
    list_print m = monthly_print(consumption_rep, QStringLiteral("مقايسه مصرف ماهيانه مواد اوليه"));
    m.columns.push_back(name_column(QStringLiteral("part_name"), QStringLiteral("نام كالا"), QStringLiteral("part"),
                                    QStringLiteral("كد كالا")));
    // The second half prints in whole units.
    add_month_columns(
        m, 1, [](int n) { return month_field(n + 6); }, [](int n) { return calendar::month_name(n + 6); },
        QStringLiteral("###,###"));
    return list_print_layout(m);
}

void register_monthly_reports() {
    for (monthly_key key : {monthly_key::product, monthly_key::machine, monthly_key::centre}) {
        const monthly_shape shape = shape_of(key);
        // The key is captured by value, because the form is made long after this loop has ended.
        startup::register_form(shape.form, startup::form_kind::child, [key] { return make_monthly_production_form(key); });
        for (bool first : {true, false}) {
            const QString layout = first ? shape.layout : shape.layout2;
            // The listed fields must be those of the half that the layout prints; month_fields and
            // the layout's first month follow the same flag.
            report_print print{layout, shape.form, 0, {}, first ? month_fields(1, 6) : month_fields(7, 12),
                               [key, first](tools::report_frame& frame, const ui::report_form& form) {
                                   print_form_part_filters(frame, form);
                                   // The centres' first half prints the year before its caption.
                                   if (key == monthly_key::centre && first)
                                       print_year_before_caption(frame);
                               }};
            print.database_rows = true;
            // The flag on the print has to be set before this call, which moves the print away.
            register_report_print(std::move(print), [key, first] { return monthly_production_layout(key, first); });
        }
    }
    startup::register_form(consumption_form, startup::form_kind::child, [] { return make_material_consumption_form(); });
    // Just the months of the first line are listed, in the same way as the production prints leave
    // out the fields of their second line.
    report_print print{consumption_rep, consumption_form, 0, {}, month_fields(1, 6), print_form_part_filters};
    print.database_rows = true;
    register_report_print(std::move(print), material_consumption_layout);
}

}  // namespace production_reports
