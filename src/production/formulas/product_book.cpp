/*
 * Declares the product book report, calculates its two sets of rows and builds its window. compute
 * turns the filled filters into conditions and reads one row per material line of the matching
 * formulas for the first grid. build_product_book_matrix then spreads the company's stage times
 * over numbered columns in a temporary table and reads them back for the second. make_product_book
 * adds what the declaration cannot express: the hidden parts, the layout boxes that exclude one
 * another and the button that opens a product. Filter and column names are the link between these
 * steps, so they must agree across them.
 */
#include "production/formulas/product_book.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <vector>

namespace production {

namespace {

// Read from the login state at each call and not kept, so a calculation or a list uses the company
// active at that moment.
int company() { return startup::login_state().active_company; }

// The table, the insert, the select and the grid all take their stage column names from here, with
// k counted from 1.
QString period_column(int k) { return QStringLiteral("period%1").arg(k); }

void make_matrix_table(db::connection& conn) {
    using namespace db::types;
    const db::dialect& d = conn.sql();
    // The table of an earlier calculation may still be on this connection; without the drop,
    // creating it again would fail.
    if (d.temp_table_exists(conn, product_book_table))
        d.drop_temp_table(conn, product_book_table);
    // The part name is as wide as a part's name, so no name is cut.
    QStringList defs{d.column_sql(QStringLiteral("part"), varchar(20), true, QString()),
                     d.column_sql(QStringLiteral("part_name"), varchar(100), false, QString()),
                     d.column_sql(QStringLiteral("unit"), varchar(20), false, QString())};
    for (int k = 1; k <= product_book_stages; ++k)
        defs << d.column_sql(period_column(k), numeric(9, 2), true, 0);
    // Wider than a stage column because a sum can outgrow it: two times of 6,000,000 make
    // 12,000,000, past the 9,999,999.99 that numeric(9, 2) holds.
    defs << d.column_sql(QStringLiteral("sum_period"), numeric(12, 2), true, 0);
    conn.exec_direct(d.create_temp_table_sql(product_book_table, defs));
}

// A bound of quantity or fee counts in whole numbers. The window refuses a
// bound that is no number before the calculation runs.
QVariant whole_bound(const ui::report_filters& f, const QString& box) {
    // The null result stands for text that does not parse, and add_whole_range tests for it. A
    // bound of 12.4 becomes 12.
    const auto value = db::decimal::parse(f.number(box).trimmed());
    return value ? value->rounded(0).to_variant() : QVariant();
}

void add_whole_range(ui::condition& c, const ui::report_filters& f, const QString& column, const QString& name) {
    // The suffixes name the two boxes of a pair: quantity is read from mquantity1 as the lower
    // bound and mquantity2 as the upper, both ends included. An empty box sets no bound.
    for (const auto& [suffix, op] : {std::pair{QStringLiteral("1"), QStringLiteral(" >= ?")},
                                     std::pair{QStringLiteral("2"), QStringLiteral(" <= ?")}}) {
        const QString box = QStringLiteral("m") + name + suffix;
        if (!f.filled(box))
            continue;
        const QVariant bound = whole_bound(f, box);
        // A condition that no row meets, so an unreadable bound gives an empty report and not one
        // with the bound left out.
        if (bound.isNull())
            c.add(QStringLiteral("1 = 0"));
        else
            c.add(column + op, {bound});
    }
}

ui::report_results compute(const ui::report_filters& f, db::connection& conn) {
    // Taken once, so the lines and the matrix below belong to the same company.
    const int co = company();
    ui::condition c;
    // The joins match on serial and part number alone. The company has to be fixed on all four
    // tables, or a formula could pair with another company's lines or part names.
    c.add(QStringLiteral("p.company = ? AND m.company = ? AND sp.company = ? AND sm.company = ?"), {co, co, co, co});
    if (f.filled(QStringLiteral("mserial1")))
        c.add(QStringLiteral("p.serial >= ?"), {f.number(QStringLiteral("mserial1")).trimmed().toLongLong()});
    if (f.filled(QStringLiteral("mserial2")))
        c.add(QStringLiteral("p.serial <= ?"), {f.number(QStringLiteral("mserial2")).trimmed().toLongLong()});
    add_whole_range(c, f, QStringLiteral("m.quantity"), QStringLiteral("quantity"));
    add_whole_range(c, f, QStringLiteral("m.fee"), QStringLiteral("fee"));
    c.add_key(QStringLiteral("p.part"), f, QStringLiteral("part_list"));
    c.add_key(QStringLiteral("m.part"), f, QStringLiteral("part_mavad_list"));
    c.add_key(QStringLiteral("m.stock"), f, QStringLiteral("stock_list"));
    // The joins are inner, so a formula without material lines does not appear. The placeholders
    // and their values both come from c, which keeps them in step.
    db::row_set lines = conn.query(
        QStringLiteral("SELECT p.serial, p.part, m.part AS mavad, m.quantity, m.fee, m.amount, sp.name AS part_name, "
                       "sm.name AS mavad_name FROM tolid_product p "
                       "JOIN tolid_product_mavad m ON m.serial = p.serial "
                       "JOIN stock_part sp ON sp.number = p.part "
                       "JOIN stock_part sm ON sm.number = m.part WHERE ") +
            c.where() + QStringLiteral(" ORDER BY p.serial, m.radif"),
        c.params());
    // The order is that of d.grids: lines first, matrix second. The matrix gets only the company,
    // so the filters do not narrow it.
    return {lines, build_product_book_matrix(conn, co)};
}

// The company's parts that stand as `part` in a row of `table` (a formula's
// product or a formula line's material), without repetition.
ui::list_source parts_in(const QString& table, const QString& order) {
    // The company is asked for inside the lambda, when the list is read, and is bound twice: once
    // for the part and once for the table it must occur in.
    return [table, order](db::connection& conn) {
        return conn.query(QStringLiteral("SELECT s.number, s.name, s.unit FROM stock_part s WHERE s.company = ? AND "
                                         "s.number IN (SELECT part FROM ") +
                              db::identifier(table) + QStringLiteral(" WHERE company = ?) ORDER BY ") +
                              conn.sql().code(order),
                          {company(), company()});
    };
}

}  // namespace

db::row_set build_product_book_matrix(db::connection& conn, int co) {
    make_matrix_table(conn);
    struct product {
        QString part, name, unit;
        // Starts with one zero time per stage, so a stage without a stored row still has its place
        // in the insert.
        std::vector<db::decimal> times = std::vector<db::decimal>(product_book_stages);
    };
    std::vector<product> products;
    // The order by part is needed, not cosmetic: the loop below compares a row only with the last
    // product, and scattered rows would give one product several entries.
    const db::row_set stored = conn.query(
        QStringLiteral("SELECT t.part, s.name, s.unit, t.radif, t.period FROM tolid_product_period t "
                       "JOIN stock_part s ON s.number = t.part AND s.company = t.company "
                       "WHERE t.company = ? ORDER BY t.part, t.radif"),
        {co});
    for (const QVariantList& r : stored.rows()) {
        const QString part = r.value(0).toString().trimmed();
        // Rows for parts A, A, B make two products. This comes before the stage test, so a product
        // whose stages are all skipped still gets a row, filled with zeros.
        if (products.empty() || products.back().part != part)
            products.push_back({part, r.value(1).toString().trimmed(), r.value(2).toString().trimmed()});
        // The stored position counts from 0 and the columns from 1: position 0 goes to period1,
        // position 4 to period5. If two rows share a position, the later one replaces the earlier.
        const qlonglong radif = r.value(3).toLongLong();
        // Stages from position twenty on have no column.
        if (radif >= 0 && radif < product_book_stages && !r.value(4).isNull())
            products.back().times[static_cast<std::size_t>(radif)] = db::decimal::from_variant(r.value(4));
    }
    // The same text serves the insert and the select, and the values of each product must be put
    // together in this order.
    QString columns = QStringLiteral("part, part_name, unit");
    for (int k = 1; k <= product_book_stages; ++k)
        columns += QStringLiteral(", ") + period_column(k);
    columns += QStringLiteral(", sum_period");
    // Three placeholders for part, name and unit, one per stage and one more for the sum.
    const QString insert = QStringLiteral("INSERT INTO ") + db::identifier(product_book_table) + QStringLiteral(" (") +
                           columns + QStringLiteral(") VALUES (?, ?, ?") +
                           QStringLiteral(", ?").repeated(product_book_stages + 1) + QStringLiteral(")");
    for (const product& p : products) {
        QVariantList v{p.part, p.name, p.unit};
        db::decimal sum;
        // Zero times are added too, since the number of values must match the placeholders. Times
        // of 1.5, 0 and 2.25 give a sum of 3.75.
        for (const db::decimal& t : p.times) {
            v << t.to_variant();
            sum = sum + t;
        }
        v << sum.to_variant();
        conn.exec(insert, v);
    }
    return conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                      db::identifier(product_book_table) + QStringLiteral(" ORDER BY part"));
}

ui::report_declaration product_book_declaration() {
    ui::report_declaration d;
    d.name = QStringLiteral("tolid_product_book");
    d.caption = product_book_caption;
    // The pair's boxes are read in compute as mserial1 and mserial2, so this name cannot change
    // alone.
    ui::filter_spec serials = ui::number_pair(QStringLiteral("serial"), QStringLiteral("كد محصول"));
    serials.copy_button = QStringLiteral("SSCommand5");
    serials.max_length = 5;
    // The quantity and fee bounds: six plain figures while typed, the
    // grouped whole number once left.
    ui::filter_spec quantities = ui::number_pair(QStringLiteral("quantity"), QStringLiteral("ميزان مواد"));
    quantities.copy_button = QStringLiteral("SSCommand4");
    ui::filter_spec fees = ui::number_pair(QStringLiteral("fee"), QStringLiteral("في مواد"));
    fees.copy_button = QStringLiteral("SSCommand1");
    for (ui::filter_spec* f : {&quantities, &fees}) {
        f->numbers_checked = true;
        // Six figures and their separator, as in 123,456, take seven characters.
        f->max_length = 7;
        f->reformat = ui::whole_figures(6, 7);
    }
    const QStringList part_headings{QStringLiteral("كد كالا"), QStringLiteral("نام كالا")};
    // compute and make_product_book look these filters up by name, and a mismatch would not show
    // when compiling. None of the four check boxes enters the query conditions.
    d.filters = {
        serials,
        quantities,
        fees,
        ui::list_filter(QStringLiteral("part_list"), QStringLiteral("نام محصول"),
                        parts_in(QStringLiteral("tolid_product"), QStringLiteral("s.name")), 0, 1, part_headings),
        ui::list_filter(QStringLiteral("part_mavad_list"), QStringLiteral("نام مواد"),
                        parts_in(QStringLiteral("tolid_product_mavad"), QStringLiteral("s.number")), 0, 1,
                        part_headings),
        ui::list_filter(QStringLiteral("stock_list"), QStringLiteral("انبار مواد"),
                        [](db::connection& conn) { return main_window::current_list(conn, QStringLiteral("list_stock")); },
                        1, 0, {QStringLiteral("نام انبار"), QStringLiteral("كد انبار")}),
        ui::check_filter(QStringLiteral("matris"), QStringLiteral("گزارش ماتريسي")),
        ui::check_filter(QStringLiteral("period"), QStringLiteral("زمان سنجي")),
        ui::check_filter(QStringLiteral("tamam"), QStringLiteral("فقط قيمت تمام شده")),
        ui::check_filter(QStringLiteral("EXPENSE"), QStringLiteral("فقط هزينه ها")),
    };
    ui::grid_spec lines;
    // The first text of each entry is the name of a column in compute's select, including its
    // aliases mavad, part_name and mavad_name.
    lines.columns = {{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1600},
                     {QStringLiteral("fee"), QStringLiteral("في مواد"), 1400},
                     {QStringLiteral("quantity"), QStringLiteral("ميزان"), 1400},
                     {QStringLiteral("mavad_name"), QStringLiteral("نام مواد اوليه"), 2600},
                     {QStringLiteral("mavad"), QStringLiteral("كد مواد اوليه"), 1400},
                     {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2600},
                     {QStringLiteral("part"), QStringLiteral("کد محصول"), 1400},
                     {QStringLiteral("serial"), QStringLiteral("سريال"), 800}};
    lines.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity"), QStringLiteral("###,##0.0#####")},
                    {QStringLiteral("amount"), QStringLiteral("sum_AMOUNT"), QStringLiteral("###,##0.0#")}};
    lines.blank_zero = {QStringLiteral("amount"), QStringLiteral("fee"), QStringLiteral("quantity")};
    lines.trimmed = {QStringLiteral("part_name"), QStringLiteral("mavad_name")};
    ui::grid_spec matrix;
    matrix.name = QStringLiteral("SSDBGrid2");
    matrix.columns = {{QStringLiteral("part"), QStringLiteral("كد محصول"), 1200},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2400},
                      {QStringLiteral("unit"), QStringLiteral("واحد"), 800}};
    // Must cover the same stages as the table: period3, for example, stands under the heading 3.
    for (int k = 1; k <= product_book_stages; ++k)
        matrix.columns.push_back({period_column(k), QString::number(k), 700});
    matrix.columns.push_back({QStringLiteral("sum_period"), QStringLiteral("جمع"), 900});
    // The position counts: the form's grid(0) is the lines and grid(1) the matrix, and compute
    // returns its rows in the same order.
    d.grids = {lines, matrix};
    // The timing matrix's work table lives on the calculation's own
    // connection; its rows come back in the hidden grid the timing print reads.
    d.compute = compute;
    d.clear_button = true;
    // Clearing empties the list; the totals keep the last calculation's.
    d.clear_keeps_totals = true;
    // Its action needs the form: make_product_book connects it.
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه محصول"), {}}};
    return d;
}

ui::report_form* make_product_book(db::connection* conn) {
    ui::report_declaration d = product_book_declaration();
    auto* form = new ui::report_form(d, conn);
    // The matrix is the timing print's data, not shown on the window.
    form->grid(1)->hide();
    // The two hidden boxes stay in the layout group below, so ticking a visible box unticks them
    // as well.
    for (const char* name : {"tamam", "EXPENSE"})
        form->filter(QString::fromLatin1(name))->hide();
    // The cast is not checked at run time; it holds as long as these names are declared as check
    // filters.
    static_cast<QCheckBox*>(form->filter(QStringLiteral("matris")))->setText(QStringLiteral("گزارش ماتريسي"));
    static_cast<QCheckBox*>(form->filter(QStringLiteral("period")))->setText(QStringLiteral("زمان سنجي"));
    // The layout boxes: ticking one unticks the other three.
    std::vector<QCheckBox*> layouts;
    for (const char* name : {"matris", "period", "tamam", "EXPENSE"})
        layouts.push_back(static_cast<QCheckBox*>(form->filter(QString::fromLatin1(name))));
    // The lambda keeps its own copy of the pointers, since layouts ends with this function. With
    // form as the context, the connection ends when the form is destroyed.
    for (QCheckBox* box : layouts)
        QObject::connect(box, &QCheckBox::toggled, form, [box, layouts](bool on) {
            // Unticking the others sends this same signal with false, which stops here and does
            // not go round again. It also lets the user leave all the boxes empty.
            if (!on)
                return;
            for (QCheckBox* other : layouts)
                if (other != box)
                    other->setChecked(false);
        });
    auto* open = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    QObject::connect(open, &QPushButton::clicked, form, [form] {
        ui::item_grid* g = form->grid(0);
        // Does nothing when the grid is empty, no row is current or the current row lies beyond
        // the data rows.
        if (g->data_row_count() == 0 || g->currentRow() < 0 || g->currentRow() >= g->data_row_count())
            return;
        // The column is found by its field name, so the grid's columns can be reordered without
        // touching this.
        const QString serial = g->cell(g->currentRow(), g->column_of(QStringLiteral("serial"))).trimmed();
        // Set before show_form, so the serial is already in place when the window is opened.
        startup::to_show().product_to_show = serial.toDouble();
        startup::show_form(QStringLiteral("tolid_product"));
    });
    return form;
}

}  // namespace production
