/*
 * Builds the report windows of the finishing units from one design, with a row of captions, boxes
 * and columns for each stage. A window's declaration carries its filters, its grids and a compute
 * function, which turns the filter boxes into one shared condition, writes three statements on it
 * and returns their rows in the order of the grids. Stages are handed on as the elements of
 * stages() themselves, because a stage's row is found from its address. Box names tie filters_of
 * to line_condition, and column names tie the statements to grids_of, so a change on one side
 * needs the other.
 */
#include "garment/unit_reports/stage_unit_reports.h"

#include "garment/stage/stage_tables.h"
#include "garment/unit_reports/unit_report_kit.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QPushButton>

namespace garment {

namespace {

using namespace unit_report_kit;

// One box over a lookup list: its name in the window, its label, the list's code and the column of
// the stage table it filters. The list offers names, and line_condition compares the column with
// the box's text.
struct stage_box {
    const char* name;
    const char* label;
    int list;
    const char* column;
};

// What a unit's report adds to its stage row: the caption, the two stage
// boxes (the worker's frame, the product's), the product tab's grouping
// and the stage columns of the detail and product grids.
struct report_row {
    const char* caption;
    stage_box worker_box, product_box;
    // Columns of the stage table without the `B.` prefix. `part` has to be among them, since the
    // product statement sorts by it and the product grid shows it.
    QStringList grouping;
    std::vector<ui::result_column> detail_columns, product_columns;
    const char* worker_name;
    const char* worker_code;
};

const ui::result_column machine{QStringLiteral("no_machine"), QStringLiteral("نوع ماشين"), 1300};

// Finds the row by the stage's position in stages(): the distance of its address from the first
// element is the index, so the third stage gets index 2, the ironing row. The rows therefore stand
// in the order of stages(), and a stage added there needs its row here at the same place. `s` has
// to be the element itself, since the address of a copy gives a meaningless index.
const report_row& row_of(const stage& s) {
    static const std::vector<report_row> rows = [] {
        const QString c = QStringLiteral("color"), z = QStringLiteral("size"), p = QStringLiteral("part"),
                      m = QStringLiteral("no_machine");
        const ui::result_column wash{QStringLiteral("no_wash"), QStringLiteral("نوع شستشو"), 1300};
        const ui::result_column dye{QStringLiteral("no_color"), QStringLiteral("نوع رنگرزي"), 1300};
        const ui::result_column qc{QStringLiteral("no_qc"), QStringLiteral("نوع كنترل"), 1300};
        const ui::result_column box{QStringLiteral("no_box"), QStringLiteral("نوع بسته بندي"), 1300};
        return std::vector<report_row>{
            {"گزارش واحد شستشو & توليد ", {"mno_wash", "شستشو", 96, "no_wash"}, {"mno_machine", "نوع ماشين", 97, "no_machine"},
             {c, z, p, m, QStringLiteral("no_wash")}, {machine, wash}, {machine, wash}, "نام مسئول", "كد مسئول"},
            {"گزارش واحد رنگ & توليد ", {"mno_color", "نوع رنگرزي", 102, "no_color"}, {"mno_machine", "نوع ماشين", 103, "no_machine"},
             {c, z, p, m, QStringLiteral("no_color")}, {machine, dye}, {dye, machine}, "نام مسئول", "كد مسئول"},
            {"گزارش واحد اتو و بخار & توليد ", {"mcargah", "نام کارگاه", 83, "cargah"}, {"mno_machine", "نوع ماشين", 98, "no_machine"},
             {p, m, c, z}, {machine}, {machine}, "نام اتو كار", "كد اتوكار"},
            {"گزارش واحد كنترل كيفيت & توليد ", {"mcargah", "نام کارگاه", 83, "cargah"}, {"mno_qc", "نوع كنترل", 99, "no_qc"},
             {c, z, p, QStringLiteral("no_qc")}, {qc}, {qc}, "نام مسئول", "كد مسئول"},
            {"گزارش واحد بسته بندي & توليد ", {"mcargah", "نام کارگاه", 83, "cargah"}, {"mno_box", "بسته بندي", 95, "no_box"},
             {p, QStringLiteral("no_box"), c, z}, {box}, {box}, "نام مسئول", "كد مسئول"},
        };
    }();
    return rows[static_cast<std::size_t>(&s - stages().data())];
}

// The condition the three tabs share on the stage's lines `B`: never void,
// the date range always (the empty date included), then each filled box.
ui::condition line_condition(const stage& s, const ui::report_filters& f) {
    const report_row& r = row_of(s);
    ui::condition c;
    c.add(QStringLiteral("B.batel = 0"));
    c.add(QStringLiteral("B.date >= ? AND B.date <= ?"), {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    c.add_key(QStringLiteral("B.part"), f, QStringLiteral("part_list"));
    // Both batch boxes are tested first, because batch_bound turns empty text into 0, and 0 as an
    // upper bound would shut out the positive batch numbers. The bounds go in as numbers so that 9
    // comes before 10, which text would reverse.
    if (f.filled(QStringLiteral("mserial1")))
        c.add(QStringLiteral("B.serial_boresh >= ?"), {batch_bound(f, QStringLiteral("mserial1")).toLongLong()});
    if (f.filled(QStringLiteral("mserial2")))
        c.add(QStringLiteral("B.serial_boresh <= ?"), {batch_bound(f, QStringLiteral("mserial2")).toLongLong()});
    c.add_key(QStringLiteral("B.person"), f, QStringLiteral("list_person"));
    for (const stage_box& b : {r.worker_box, r.product_box})
        c.add_text(QStringLiteral("B.") + QString::fromLatin1(b.column), f, QString::fromLatin1(b.name));
    c.add_text(QStringLiteral("B.color"), f, QStringLiteral("mcolor"));
    c.add_text(QStringLiteral("B.size"), f, QStringLiteral("msize"));
    return c;
}

// The products by code, one name each, and the condition that joins them
// to the lines `B`.
const QString part_names =
    QStringLiteral("(SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P");
// One name per code keeps this join from repeating a line: with two stock_part rows for a code, a
// line of 5 pieces would otherwise count as 10.
const QString part_of_line = QStringLiteral("P.company = B.company AND P.number = B.part");
const QString worker_of_line = QStringLiteral("N.company = B.company AND N.person = B.person");

std::vector<ui::filter_spec> filters_of(const stage& s) {
    const report_row& r = row_of(s);
    // The boxes carry the names line_condition reads; a new box filters nothing until a condition
    // there uses it. Settings made through f.back() go to the box pushed last, so a box and its
    // settings have to stay together.
    std::vector<ui::filter_spec> f{ui::date_range()};
    f.front().label = QStringLiteral("تاريخ از");
    // Batch, product and worker: only as picked from their lists.
    add_batch_filters(f, ui::entry_rule::picked);
    f.push_back(product_filter(s.table, ui::entry_rule::picked));
    f.push_back(ui::list_filter(QStringLiteral("list_person"), QString::fromUtf8(r.worker_name),
                                [](db::connection& c) { return main_window::current_list(c, QStringLiteral("list_person")); }, 1, 0,
                                {QStringLiteral("نام پرسنل"), QStringLiteral("كد پرسنل")}));
    // Another worker's exact name typed is still typed: only a pick names one.
    f.back().rule = ui::entry_rule::picked;
    for (const stage_box& b : {r.worker_box, r.product_box}) {
        f.push_back(lookup_filter(b.name, b.label, b.list));
        f.back().read_at_drop = false;
        f.back().typing = false;
    }
    f.push_back(lookup_filter("mcolor", "رنگ", colour_list));
    f.back().read_at_drop = false;
    f.push_back(lookup_filter("msize", "سايز", size_list));
    f.back().read_at_drop = false;
    return f;
}

// A label that completes the row of totals and never shows a figure.
ui::total_spec blank_total(const char* field, const char* label) {
    ui::total_spec t = total(field, label, whole_format);
    // Gives empty text whatever the rows hold, since a sum of unit fees would mean nothing.
    t.value = [](const db::row_set&) { return QString(); };
    return t;
}

// Builds the three grids in the order of the tabs and of the statements: detail, product, wage. A
// field here has to match a column or alias that its statement returns, such as `part_name` or
// `amount`.
std::vector<ui::grid_spec> grids_of(const stage& s) {
    const report_row& r = row_of(s);
    const QString worker = QString::fromUtf8(r.worker_name), code = QString::fromUtf8(r.worker_code);
    std::vector<ui::result_column> detail{{QStringLiteral("amount"), QStringLiteral("مبلغ نهايي"), 1300},
                                          {QStringLiteral("fee"), QStringLiteral("في "), 1100},
                                          {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
                                          {QStringLiteral("size"), QStringLiteral("سايز"), 800},
                                          {QStringLiteral("color"), QStringLiteral("رنگ"), 900}};
    // The grid's columns run from the amount to the serial, the reverse of the reading order, so
    // the stage columns go in from the back: {machine, wash} becomes wash, then machine.
    detail.insert(detail.end(), r.detail_columns.rbegin(), r.detail_columns.rend());
    detail.insert(detail.end(), {{QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
                                 {QStringLiteral("person_name"), worker, 2000},
                                 {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                                 {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                                 {QStringLiteral("serial"), QStringLiteral("سريال"), 800}});
    // The printed detail names the stored amount by its column.
    detail.push_back({QStringLiteral("money"), QString(), 0, true});
    std::vector<ui::result_column> product{{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
                                           {QStringLiteral("size"), QStringLiteral("سايز"), 800},
                                           {QStringLiteral("color"), QStringLiteral("رنگ"), 900}};
    product.insert(product.end(), r.product_columns.rbegin(), r.product_columns.rend());
    product.insert(product.end(), {{QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
                                   {QStringLiteral("part"), QStringLiteral("كد محصول"), 1400}});
    std::vector<ui::grid_spec> g{
        grid("SSDBGrid1", 0, std::move(detail),
             {total("amount", "amount1", whole_format), blank_total("fee", "fee1"),
              total("quantity", "quantity1", whole_format)},
             {QStringLiteral("amount"), QStringLiteral("fee"), QStringLiteral("quantity")}),
        grid("SSDBGrid2", 1, std::move(product), {total("quantity", "quantity2", whole_format)}, {QStringLiteral("quantity")}),
        grid("SSDBGrid3", 2,
             {{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500},
              {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200},
              {QStringLiteral("person_name"), worker, 2600},
              {QStringLiteral("person"), code, 1300}},
             {total("amount", "amount3", whole_format), total("quantity", "quantity3", whole_format)},
             {QStringLiteral("amount"), QStringLiteral("quantity")})};
    // The totals are the columns' sums in "###,###", so a search that finds
    // nothing leaves them empty; the wage grid's stand a little lower.
    for (ui::grid_spec& spec : g)
        for (ui::total_spec& t : spec.totals)
            t.format_empty = true;
    g[0].totals_gap_twips = g[1].totals_gap_twips = 10;
    return g;
}

}  // namespace

// unit_report_prints.cpp builds the same name from the table's name to tie a print to its window,
// so the suffix has to stay equal in both.
QString stage_report_form(const stage& s) { return s.table + QStringLiteral("_list"); }

// Writes the statements on one text of conditions and one list of values. Each has a single
// company `?` in front of the filters' and no other value, so with_company(lines) serves the three
// alike. A further `?` in a select list or a join would shift the values.
std::vector<db::sent_statement> stage_report_statements(const stage& s, const ui::report_filters& f,
                                                      const db::dialect& d) {
    const report_row& r = row_of(s);
    const ui::condition lines = line_condition(s, f);
    // A missing name or family counts as empty, so that a null half does not decide the whole: a
    // worker with a family name alone gets a blank and that name.
    const QString name_first = d.concat({QStringLiteral("coalesce(N.name, '')"), QStringLiteral("' '"),
                                         QStringLiteral("coalesce(N.family, '')")});
    // The lines are read first, through the company's date index, and each
    // finds its product and worker by key: the cross joins keep the
    // embedded database from reading the lines again for every product or
    // worker, which at a hundred thousand parts never ends; the server
    // plans them as the same joins.
    const QString of_lines = QStringLiteral(" WHERE B.company = ? AND ") + lines.where();
    // The joins are inner ones. A line shows in the detail when both its product and its worker
    // are found, in the product rows when the product is, and in the wages when the worker is, so
    // the quantities of the three tabs can differ.
    std::vector<db::sent_statement> out;
    out.push_back({QStringLiteral("SELECT B.*, P.name AS part_name, B.money AS amount, ") + name_first +
                       QStringLiteral(" AS person_name FROM ") + s.table + QStringLiteral(" B CROSS JOIN ") + part_names +
                       QStringLiteral(" CROSS JOIN person_person N") + of_lines + QStringLiteral(" AND ") + part_of_line +
                       QStringLiteral(" AND ") + worker_of_line + QStringLiteral(" ORDER BY B.serial, B.radif"),
                   with_company(lines)});
    // For quality control this gives "B.color, B.size, B.part, B.no_qc". The same text serves the
    // select list and GROUP BY, which have to agree.
    const QString grouping = QStringLiteral("B.") + r.grouping.join(QStringLiteral(", B."));
    out.push_back({QStringLiteral("SELECT ") + grouping +
                       QStringLiteral(", P.name AS part_name, coalesce(sum(B.quantity), 0) AS quantity FROM ") + s.table +
                       QStringLiteral(" B CROSS JOIN ") + part_names + of_lines + QStringLiteral(" AND ") + part_of_line +
                       QStringLiteral(" GROUP BY ") + grouping + QStringLiteral(", P.name ORDER BY ") +
                       d.code(QStringLiteral("B.part")),
                   with_company(lines)});
    // The wage is quantity times fee, not the stored whole-number amount.
    out.push_back({QStringLiteral("SELECT N.person, ") + name_first +
                       QStringLiteral(" AS person_name, coalesce(sum(B.quantity), 0) AS quantity, coalesce(sum(") +
                       d.exact_product(QStringLiteral("B.quantity"), QStringLiteral("B.fee")) +
                       QStringLiteral("), 0) AS amount FROM ") + s.table + QStringLiteral(" B CROSS JOIN person_person N") +
                       of_lines + QStringLiteral(" AND ") + worker_of_line +
                       QStringLiteral(" GROUP BY N.person, N.family, N.name ORDER BY ") + d.code(QStringLiteral("N.person")),
                   with_company(lines)});
    return out;
}

// Keeps the order of the statements, because the grids are declared in that order and the results
// carry nothing else to tell them apart.
ui::report_results compute_stage_report(const stage& s, const ui::report_filters& f, db::connection& conn) {
    ui::report_results out;
    for (const db::sent_statement& st : stage_report_statements(s, f, conn.sql()))
        out.push_back(conn.query(st.sql, st.params));
    return out;
}

// The serial goes into the shared record before the window is asked for, since show_form is given
// the form alone. `s.to_show` points to the stage's member of that record, which takes the number
// as a double.
void open_stage_row_sheet(const stage& s, ui::report_form& form) {
    const std::optional<qint64> serial = row_serial(form, 0);
    if (!serial)
        return;
    startup::to_show().*s.to_show = double(*serial);
    startup::show_form(s.form);
}

ui::report_declaration stage_report_declaration(const stage& s) {
    ui::report_declaration d;
    d.name = stage_report_form(s);
    d.caption = QString::fromUtf8(row_of(s).caption);
    d.filters = filters_of(s);
    const QString table = s.table;
    d.default_dates = [table](db::connection& c) { return sheet_dates(c, table); };
    d.fills_every_page = true;
    // The functions stored in the declaration run after this call has returned, so they hold the
    // table's name by value and the stage by pointer. A copy of the stage would not do:
    // compute_stage_report leads to row_of, which works from the element's address in stages().
    const stage* st = &s;
    d.compute = [st](const ui::report_filters& f, db::connection& c) { return compute_stage_report(*st, f, c); };
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"),
                  [st](ui::report_form& form) { open_stage_row_sheet(*st, form); }}};
    // The grids refer to these tabs by position, 0 to 2, so the order here and the tab numbers in
    // grids_of go together.
    d.tabs = {QStringLiteral("ريز عملكرد"), QStringLiteral("گزارش محصول"), QStringLiteral("گزارش دستمزد")};
    d.grids = grids_of(s);
    return d;
}

ui::report_form* make_stage_report(const stage& s) {
    return make_report(stage_report_declaration(s));
}

// Registers a builder for each stage and creates no window yet. The elements of stages() have to
// stay where they are, since the builders keep pointers to them.
void register_stage_reports() {
    for (const stage& s : stages()) {
        const stage* st = &s;
        startup::register_form(stage_report_form(s), startup::form_kind::child,
                               [st] { return static_cast<QWidget*>(make_stage_report(*st)); });
    }
}

}  // namespace garment
