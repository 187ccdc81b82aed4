/*
 * Turns a product plan typed into a grid into two calculations: the materials and expenses that
 * given quantities need, and the largest quantities that stock permits. Both declarations start
 * from estimate(), which puts the plan grid on top, and pass their work through on_plan, which
 * copies the rows and the company before the calculation gets its connection. stock_needs
 * multiplies formula lines into temporary tables and returns three result sets;
 * producible_quantities returns one set, which write_producible puts back into the plan grid by
 * row position. The row order must therefore stay the same from plan_rows to write_producible.
 */
#include "production_reports/hub/stock_estimates.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/report/number_format.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/program_hooks.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <memory>

namespace production_reports {

namespace {

// Reads the login state at the moment of the call. The calculations don't call it themselves:
// on_plan takes the value once and passes it in as co.
int company() { return startup::login_state().active_company; }

const QString needs_form = QStringLiteral("tolid_quantity_part");
const QString producible_form = QStringLiteral("tolid_quantity_tolid");
// Same text as needs_form, but this constant names the work table. The INSERT and SELECT
// statements in stock_needs spell both table names out, so a change here has to be made there as
// well.
const QString needs_table = QStringLiteral("tolid_quantity_part");
const QString expense_table = QStringLiteral("tolid_quantity_expense");

const QString no_quantity_text = QStringLiteral(" ميزان توليد مشخص نشده است ... محاسبه امكان پذير نيست ");

// One planned row as the calculation reads it.
struct plan_row {
    QString part;
    QString stage;  // empty: the product's own formula
    // Kept as the grid's text, possibly with thousands commas; planned() turns it into a number.
    QString quantity;
};

// Returns one entry per data row, blank products included, so that entry r stays grid row r.
// write_producible relies on this when it writes results back by index.
std::vector<plan_row> plan_rows(const ui::item_grid& grid) {
    const int part = grid.column_of(QStringLiteral("part"));
    const int stage = grid.column_of(QStringLiteral("doreh"));
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    std::vector<plan_row> rows;
    for (int r = 0; r < grid.data_row_count(); ++r)
        rows.push_back({grid.cell(r, part).trimmed(), grid.cell(r, stage).trimmed(), grid.cell(r, quantity).trimmed()});
    return rows;
}

// The material lines of the row's formula: the product's own, or the
// semi-finished one of its stage.
db::row_set material_lines(db::connection& conn, int co, const plan_row& row) {
    // The stage picks the pair of tables. Both queries return part and quantity in the same column
    // order, which lets stock_needs read them by position; a product without a matching formula
    // yields no lines and so adds nothing.
    if (row.stage.isEmpty())
        return conn.query(QStringLiteral("SELECT m.part, m.quantity FROM tolid_product h "
                                         "JOIN tolid_product_mavad m ON m.serial = h.serial AND m.company = h.company "
                                         "WHERE h.company = ? AND h.part = ?"),
                          {co, row.part});
    return conn.query(QStringLiteral("SELECT m.part, m.quantity FROM tolid_product_doreh h "
                                     "JOIN tolid_product_mavad_doreh m ON m.serial = h.serial AND m.company = h.company "
                                     "WHERE h.company = ? AND h.part = ? AND h.doreh = ?"),
                      {co, row.part, row.stage});
}

// Builds one statement for both kinds of formula: the spliced parts are fixed table names, while
// product and stage are bound as values. The columns come as name, amount, kind, the order in
// which stock_needs inserts them.
db::row_set expense_lines(db::connection& conn, int co, const plan_row& row) {
    const bool own = row.stage.isEmpty();
    QString sql = QStringLiteral("SELECT e.name, x.amount, x.no_expense FROM ") +
                  (own ? QStringLiteral("tolid_product h JOIN tolid_product_expense x")
                       : QStringLiteral("tolid_product_doreh h JOIN tolid_product_expense_doreh x")) +
                  QStringLiteral(" ON x.serial = h.serial AND x.company = h.company "
                                 "JOIN tolid_expense e ON e.serial = x.expense AND e.company = x.company "
                                 "WHERE h.company = ? AND h.part = ?");
    QVariantList values{co, row.part};
    // The stage placeholder is appended at the end of the text, so its value goes last in the list
    // too.
    if (!own) {
        sql += QStringLiteral(" AND h.doreh = ?");
        values << row.stage;
    }
    return conn.query(sql, values);
}

// A work table of this connection, dropped and made anew, so that
// calculations on other workstations never see its rows.
void make_work_table(db::connection& conn, const QString& name, const QStringList& definitions) {
    // A second calculation on the same connection would meet the table of the first; dropping it
    // gives an empty table and keeps the creation from failing on an existing name.
    const db::dialect& d = conn.sql();
    if (d.temp_table_exists(conn, name))
        d.drop_temp_table(conn, name);
    conn.exec_direct(d.create_temp_table_sql(name, definitions));
}

// The products that have a formula, by name, for the name column's list.
std::vector<QStringList> product_list(db::connection& conn) {
    // Each entry is number, name, unit. make_plan_grid depends on these positions: it shows index
    // 1 and copies index 0 into the part column. The join leaves out a formula whose product has
    // no stock_part row in the company.
    std::vector<QStringList> rows;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT p.number, p.name, p.unit FROM tolid_product h "
                                   "JOIN stock_part p ON p.number = h.part AND p.company = h.company "
                                   "WHERE h.company = ? ORDER BY ") +
                        conn.sql().code(QStringLiteral("p.name")),
                    {company()})
             .rows())
        rows.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toString().trimmed()});
    return rows;
}

// The stage names in their code order and the empty entry for the own
// formula; nothing at all when the company keeps no stages.
std::vector<QStringList> stage_list(db::connection& conn) {
    std::vector<QStringList> rows;
    for (const QVariantList& r : base_data::file_list_group(conn, 57, company()).rows())
        rows.push_back({r.value(0).toString().trimmed()});
    // The blank entry lets the user go back from a stage to the own formula. It is added after the
    // test, so a company without stages gets an empty list and not a list of one blank.
    if (!rows.empty())
        rows.push_back({QString()});
    return rows;
}

// The plan grid: a product chosen by name (its code follows), its stage and
// its quantity, which the producible estimate writes itself.
QWidget* make_plan_grid(ui::report_form& form, bool quantity_typed) {
    auto* grid = new ui::item_grid(&form);
    // plan_grid() finds the grid by this object name; changing it here alone would make that
    // lookup return nullptr.
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    grid->setToolTip(QStringLiteral("ليست محصولات و ميزان توليد"));
    // The lists are held by shared_ptr because the drop-down callbacks below capture them and must
    // still find them after this function has returned.
    auto products = std::make_shared<std::vector<QStringList>>();
    auto stages = std::make_shared<std::vector<QStringList>>();
    try {
        *products = product_list(db::shared());
        *stages = stage_list(db::shared());
    } catch (const db::db_exception& e) {
        // A failed read is reported and the grid is still built, with whichever lists were filled.
        // If the stage query fails, the products are already in place.
        ui::report_error(e.error());
    }
    auto names = std::make_shared<ui::drop_down>();
    names->captions = {QStringLiteral("كد كالا"), QStringLiteral("نام كالا")};
    names->shown = 1;
    names->rows = [products] { return *products; };
    // Choosing a name writes entry 0 of the chosen row, the product number, into the part column,
    // which the formula queries use as their key.
    names->fills = {{0, QStringLiteral("part")}};
    names->positioning = ui::list_position::prefix;
    names->unknown = ui::drop_down::unknown_entry::kept;
    auto stage_names = std::make_shared<ui::drop_down>();
    stage_names->captions = {QStringLiteral("مرحله توليد")};
    stage_names->rows = [stages] { return *stages; };
    ui::grid_column quantity{QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1500, 20, true};
    // For the stock needs the quantity is input. In the producible estimate the same column is
    // output, so it is closed to typing and gets no cell check.
    quantity.read_only = !quantity_typed;
    grid->set_columns({{QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 0, false, names},
                       {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500, 0, false, {}, false, true},
                       {QStringLiteral("doreh"), QStringLiteral("مرحله توليد"), 1800, 0, false, stage_names},
                       quantity});
    if (quantity_typed)
        grid->set_cell_check([grid](int, int column, const QString& text) {
            // An empty quantity passes here, because plan_is_complete asks for it at calculation
            // time. In other text the commas go before parsing, so 1,250.5 is tested as 1250.5.
            if (column != grid->column_of(QStringLiteral("quantity")) || text.trimmed().isEmpty())
                return QString();
            return db::decimal::parse(QString(text).remove(QLatin1Char(',')).trimmed()) ? QString()
                                                                                        : text_input::invalid_entry_text;
        });
    grid->set_reports_position(true);
    ui::use_grid_layout_file(*grid, form.objectName(), 1);
    return grid;
}

// Strips the thousands commas as the cell check does, so 1,200 becomes 1200. Text that doesn't
// parse counts as 0.
db::decimal planned(const plan_row& row) {
    return db::decimal::parse(QString(row.quantity).remove(QLatin1Char(','))).value_or(db::decimal());
}

// m_product: the formula of the current plan row, or its semi-finished
// formula at the row's stage; 0 when the product has none.
void open_formula(ui::report_form& form) {
    ui::item_grid* grid = plan_grid(form);
    const int r = grid->acting_row();
    // Without an acting row there is no product to look up, so the button does nothing.
    if (r < 0)
        return;
    const QString part = grid->cell(r, grid->column_of(QStringLiteral("part"))).trimmed();
    const QString stage = grid->cell(r, grid->column_of(QStringLiteral("doreh"))).trimmed();
    // Takes the first field of the first record, or 0 when nothing matched. The form is opened in
    // both cases.
    auto serial = [](const db::row_set& found) { return found.record_count() == 0 ? 0.0 : found.field(0).toDouble(); };
    if (stage.isEmpty()) {
        // The serial goes into the shared to_show() state before show_form runs, so that it is in
        // place when the form opens. The two kinds of formula have separate slots and separate
        // forms.
        startup::to_show().product_to_show = serial(db::shared().query(
            QStringLiteral("SELECT serial FROM tolid_product WHERE company = ? AND part = ?"), {company(), part}));
        startup::show_form(QStringLiteral("tolid_product"));
    } else {
        startup::to_show().product_doreh_to_show = serial(db::shared().query(
            QStringLiteral("SELECT serial FROM tolid_product_doreh WHERE company = ? AND part = ? AND doreh = ?"),
            {company(), part, stage}));
        startup::show_form(QStringLiteral("tolid_product_doreh"));
    }
}

// --- the stock needs estimate ----------------------------------------------

// Every row needs its quantity; an empty plan does nothing.
bool plan_is_complete(ui::report_form& form) {
    ui::item_grid* grid = plan_grid(form);
    // finish_editing comes first so that a value still being typed reaches the grid before the
    // rows are counted and read. If it refuses, or the plan is empty, the check fails without the
    // missing-quantity notice.
    if (!grid->finish_editing() || grid->data_row_count() == 0)
        return false;
    // The first blank quantity raises the notice and ends the check, so the user sees it once
    // however many are blank. A typed 0 passes, and a row without a product needs a quantity too.
    for (const plan_row& row : plan_rows(*grid))
        if (row.quantity.isEmpty()) {
            browse::prompts::standard().notice(no_quantity_text);
            return false;
        }
    return true;
}

// Each planned row's formula lines multiplied by its quantity into the two
// work tables; then the needs against stock, the expenses per name and per
// kind. One level deep: a material's own formula is not opened. The work
// reads a copy of the plan, so it runs on the calculation's own connection
// (where its work tables live) and a cancel leaves the plan as typed.
ui::report_results stock_needs(const std::vector<plan_row>& plan, int co, db::connection& conn) {
    using namespace db::types;
    const db::dialect& d = conn.sql();
    // Both work tables are made before the transaction starts, so the transaction covers the
    // filling and not the creation.
    make_work_table(conn, needs_table,
                    {d.column_sql(QStringLiteral("quantity"), numeric(28, 8), false, {}),
                     d.column_sql(QStringLiteral("part"), varchar(20), false, {})});
    // The expense name keeps its whole length.
    make_work_table(conn, expense_table,
                    {d.column_sql(QStringLiteral("amount"), numeric(28, 8), false, {}),
                     d.column_sql(QStringLiteral("name"), varchar(50), false, {}),
                     d.column_sql(QStringLiteral("no_expense"), int_(), false, {})});
    db::transaction work(conn);
    for (const plan_row& row : plan) {
        if (row.part.isEmpty())
            continue;
        const db::decimal quantity = planned(row);
        // Formula lines are scaled by the planned quantity: a line of 2.5 with 1,200 planned gives
        // 3000. Two products sharing a material leave separate rows here, which the GROUP BY below
        // adds up.
        for (const QVariantList& line : material_lines(conn, co, row).rows())
            conn.exec(QStringLiteral("INSERT INTO tolid_quantity_part (part, quantity) VALUES (?, ?)"),
                      {line.value(0), (db::decimal::from_variant(line.value(1)) * quantity).to_variant()});
        // Expenses scale in the same way and keep their kind number, so the same rows can be
        // summed both by name and by kind.
        for (const QVariantList& line : expense_lines(conn, co, row).rows())
            conn.exec(QStringLiteral("INSERT INTO tolid_quantity_expense (name, amount, no_expense) VALUES (?, ?, ?)"),
                      {line.value(0), (db::decimal::from_variant(line.value(1)) * quantity).to_variant(), line.value(2)});
    }
    work.commit();

    // Stock is i_quantity minus o_quantity over documents with final = 1 and batel = 0, or 0 where
    // a part has none. mandeh is stock minus need: 2400 in stock against a need of 3000 gives
    // -600, a shortage. The inner SELECT lets the difference use the two computed sums by name.
    // Materials without a stock_part row drop out in the join. The two bound companies serve the
    // subquery and the join, in that order.
    db::row_set needs = conn.query(
        QStringLiteral("SELECT n.part, n.part_name, n.unit, n.quantity, n.quantity_sum, ") +
            d.exact_difference(QStringLiteral("n.quantity_sum"), QStringLiteral("n.quantity")) +
            QStringLiteral(" AS mandeh FROM (SELECT w.part, p.name AS part_name, p.unit, sum(w.quantity) AS quantity, "
                           "coalesce((SELECT sum(") +
            d.exact_difference(QStringLiteral("r.i_quantity"), QStringLiteral("r.o_quantity")) +
            QStringLiteral(") FROM stock_book_radif r "
                       "JOIN stock_book b ON b.serial = r.serial AND b.no_sanad = r.no_sanad AND b.company = r.company "
                       "WHERE b.final = 1 AND b.batel = 0 AND r.company = ? AND r.part = w.part), 0) AS quantity_sum "
                       "FROM tolid_quantity_part w JOIN stock_part p ON p.number = w.part AND p.company = ? "
                       "GROUP BY w.part, p.name, p.unit) n ORDER BY ") +
            d.code(QStringLiteral("n.part")),
        {co, co});
    // Sums by expense name whatever the kind, so an expense outside kinds 1 to 5 counts here but
    // not in the totals per kind.
    db::row_set per_name = conn.query(
        QStringLiteral("SELECT name, sum(amount) AS amount FROM tolid_quantity_expense GROUP BY name ORDER BY ") +
        d.code(QStringLiteral("name")));
    // The kinds' labels are the program's own words, never the user's.
    const char* labels[] = {"هزينه هاي عملياتي", "هزينه هاي سربار", "هزينه هاي استهلاك", "هزينه هاي ساير",
                            "هزينه هاي مالي و اداري"};
    // The CASE is built from the array, kind 1 taking labels[0] and kind 5 labels[4]. The labels
    // go into the SQL as quoted text, so a new one must not contain an apostrophe.
    QString kind = QStringLiteral("CASE no_expense");
    for (int k = 1; k <= 5; ++k)
        kind += QStringLiteral(" WHEN %1 THEN '%2'").arg(k).arg(QString::fromUtf8(labels[k - 1]));
    kind += QStringLiteral(" END");
    // The range in the WHERE matches the labels of the CASE; a kind outside it would come out with
    // a null name.
    db::row_set per_kind = conn.query(
        QStringLiteral("SELECT k.name, k.amount, k.no_expense FROM (SELECT ") + kind +
        QStringLiteral(" AS name, sum(amount) AS amount, no_expense FROM tolid_quantity_expense "
                       "WHERE no_expense BETWEEN 1 AND 5 GROUP BY no_expense) k ORDER BY ") +
        d.code(QStringLiteral("k.name")));
    // Same order as d.grids in stock_needs_declaration: needs, then the sums per kind for
    // SSDBGrid4, then those per name for SSDBGrid3. Both expense sets have the columns name and
    // amount, so swapping them would show plausible figures in the wrong grid.
    return {needs, per_kind, per_name};
}

// --- the producible quantity estimate ------------------------------------------

// The units the materials allow: each material's stock over the formula's
// whole need of it, the smallest of these; 0 without materials. Materials
// not in the part master do not limit.
db::decimal producible(db::connection& conn, int co, const plan_row& row) {
    // Head and line tables must switch together, since the lines are joined to their head by
    // serial.
    const QString head = row.stage.isEmpty() ? QStringLiteral("tolid_product") : QStringLiteral("tolid_product_doreh");
    const QString lines = row.stage.isEmpty() ? QStringLiteral("tolid_product_mavad") : QStringLiteral("tolid_product_mavad_doreh");
    QVariantList values{co, row.part};
    // Stock here is f_quantity of the part master, not the sum over store documents that
    // stock_needs uses.
    QString sql = QStringLiteral("SELECT m.part, coalesce(sum(m.quantity), 0) AS quantity, p.f_quantity FROM ") + head +
                  QStringLiteral(" h JOIN ") + lines +
                  QStringLiteral(" m ON m.serial = h.serial AND m.company = h.company "
                                 "JOIN stock_part p ON p.number = m.part AND p.company = h.company "
                                 "WHERE h.company = ? AND h.part = ?");
    if (!row.stage.isEmpty()) {
        sql += QStringLiteral(" AND h.doreh = ?");
        values << row.stage;
    }
    // Grouping by part adds up a material that stands on several lines before the division: lines
    // of 2 and 3 make a need of 5. Dividing line by line would overstate what the stock allows.
    sql += QStringLiteral(" GROUP BY m.part, p.f_quantity");
    // Stays empty until the first material, which keeps "none seen yet" apart from a real limit of
    // 0.
    std::optional<db::decimal> least;
    for (const QVariantList& r : conn.query(sql, values).rows()) {
        const db::decimal need = db::decimal::from_variant(r.value(1));
        // A total need of 0 is taken as 0 units, since it can't be divided by.
        const db::decimal allows = need.is_zero() ? db::decimal() : db::decimal::from_variant(r.value(2)) / need;
        // With a stock of 500 and a need of 2.5 the first material allows 200 units; a second with
        // 90 and 0.5 allows 180 and becomes the limit.
        if (!least || allows < *least)
            least = allows;
    }
    return least.value_or(db::decimal());
}

// The units of each plan row, one row per plan row under "quantity"; the
// plan grid takes them once the work is done.
ui::report_results producible_quantities(const std::vector<plan_row>& plan, int co, db::connection& conn) {
    std::vector<QVariantList> units;
    units.reserve(plan.size());
    // A row without a product still gets an entry, 0, because skipping it would shift the results
    // of the rows after it.
    for (const plan_row& row : plan)
        units.push_back({(row.part.isEmpty() ? db::decimal() : producible(conn, co, row)).to_variant()});
    return {db::row_set::of({QStringLiteral("quantity")}, std::move(units))};
}

// Reads the first result set, so there must be at least one; producible_quantities returns exactly
// one.
void write_producible(ui::report_form& form, const ui::report_results& found) {
    ui::item_grid* grid = plan_grid(form);
    const int quantity = grid->column_of(QStringLiteral("quantity"));
    const db::row_set& units = found.front();
    // Bounded by both counts, because the results belong to a copy of the plan and the grid may
    // hold a different number of rows by now.
    for (int r = 0; r < units.record_count() && r < grid->data_row_count(); ++r)
        grid->set_cell(r, quantity,
                       report::format_value(db::decimal::from_variant(units.rows()[static_cast<std::size_t>(r)].value(0))
                                                .to_string(),
                                            QStringLiteral("###,##0.##")));
}

// The work of a plan calculation, on a copy of the plan grid's rows.
using plan_work = ui::report_results (*)(const std::vector<plan_row>&, int, db::connection&);
// Works in two steps. The outer function gets the form and copies the plan and company; the
// function it returns holds just those copies and the work pointer, so the calculation touches no
// widget and later edits of the grid don't reach it.
std::function<std::function<ui::report_results(db::connection&)>(ui::report_form&)> on_plan(plan_work work) {
    return [work](ui::report_form& form) {
        return [work, plan = plan_rows(*plan_grid(form)), co = company()](db::connection& conn) {
            return work(plan, co, conn);
        };
    };
}

// After a calculation the plan's first row is current.
void plan_to_first_row(ui::report_form& form) {
    ui::item_grid* grid = plan_grid(form);
    // The current column is kept; when no cell is current its index is negative and column 0 is
    // used. An empty plan has no row to select.
    if (grid->data_row_count() > 0)
        grid->setCurrentCell(0, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
}

// Holds what both estimates share. The result grids and the calculation are left to the two
// declarations, and quantity_typed decides whether the quantity column is input or output.
ui::report_declaration estimate(const QString& name, const QString& caption, bool quantity_typed) {
    ui::report_declaration d;
    d.name = name;
    d.caption = caption;
    d.grids = {};
    d.top = [quantity_typed](ui::report_form& form) { return make_plan_grid(form, quantity_typed); };
    d.buttons = {{QStringLiteral("m_product"), QStringLiteral("اطلاعات محصول"), open_formula}};
    return d;
}

}  // namespace

ui::item_grid* plan_grid(const ui::report_form& form) {
    // Returns nullptr for a form without such a child. The functions above use the result
    // directly, so they are meant for forms whose top was made by make_plan_grid.
    return form.findChild<ui::item_grid*>(QStringLiteral("SSDBGrid1"));
}

ui::report_declaration stock_needs_declaration() {
    ui::report_declaration d =
        estimate(needs_form, QStringLiteral("گزارش برآورد موجودي بر اساس ميزان توليد & توليد "), true);
    // The position in this list is the tab number used below: 0 for the materials, 1 for the two
    // expense grids.
    d.tabs = {QStringLiteral("مواد اوليه "), QStringLiteral("هزينه هاي توليد ")};
    d.fills_every_page = true;
    d.calculation_reloads_layout = true;
    const QString figures = QStringLiteral("###,##0.0#");
    ui::grid_spec needs;
    needs.name = QStringLiteral("SSDBGrid2");
    needs.tab = 0;
    needs.columns = {{QStringLiteral("part"), QStringLiteral("كد كالا"), 1500},
                     {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3000},
                     {QStringLiteral("unit"), QStringLiteral("واحد"), 1000},
                     {QStringLiteral("quantity"), QStringLiteral("ميزان مورد نياز"), 1500},
                     {QStringLiteral("quantity_sum"), QStringLiteral("ميزان موجودي"), 1500},
                     {QStringLiteral("mandeh"), QStringLiteral("كسر / اضافه"), 1500}};
    for (const char* field : {"quantity", "quantity_sum", "mandeh"})
        needs.formats[QString::fromLatin1(field)] = figures;
    // A zero stock or difference is left blank and a negative difference turns red, so shortages
    // stand out. The needed quantity is not in the blank list.
    needs.blank_zero = {QStringLiteral("quantity_sum"), QStringLiteral("mandeh")};
    needs.red_below_zero = QStringLiteral("mandeh");
    needs.trimmed = {QStringLiteral("part_name")};
    // The two expense grids differ in grid name and total label alone; both list name and amount
    // and total the amount.
    auto expenses = [](const char* grid, const char* total) {
        ui::grid_spec g;
        g.name = QString::fromLatin1(grid);
        g.tab = 1;
        g.columns = {{QStringLiteral("name"), QStringLiteral("نام هزينه"), 3500},
                     {QStringLiteral("amount"), QStringLiteral("جمع مبلغ"), 1800}};
        g.formats[QStringLiteral("amount")] = QStringLiteral("###,###");
        g.trimmed = {QStringLiteral("name")};
        ui::total_spec t{QStringLiteral("amount"), QString::fromLatin1(total), QStringLiteral("###,###")};
        t.format_empty = true;  // 0 leaves the label empty
        g.totals = {t};
        return g;
    };
    d.grids = {needs, expenses("SSDBGrid4", "sum_expense2"), expenses("SSDBGrid3", "sum_expense1")};
    d.check = plan_is_complete;
    d.form_compute = on_plan(stock_needs);
    d.calculated = plan_to_first_row;
    return d;
}

ui::report_declaration producible_declaration() {
    ui::report_declaration d =
        estimate(producible_form, QStringLiteral("گزارش برآورد توليد بر اساس ميزان موجودي مواد اوليه & توليد "), false);
    // Blank quantities are no obstacle here, since this estimate computes them; it is enough that
    // an open edit is finished before the plan is copied.
    d.check = [](ui::report_form& form) { return plan_grid(form)->finish_editing(); };
    d.form_compute = on_plan(producible_quantities);
    // This declaration has no result grid, so its figures go into the plan grid through
    // write_producible.
    d.own_results = write_producible;
    d.calculated = plan_to_first_row;
    return d;
}

// Passes the declaration functions themselves, not finished declarations, under the same names
// that estimate() stores in d.name.
void register_stock_estimates() {
    register_report_form(needs_form, stock_needs_declaration);
    register_report_form(producible_form, producible_declaration);
}

}  // namespace production_reports
