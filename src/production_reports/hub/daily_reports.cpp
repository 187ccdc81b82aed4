/*
 * Describes six reports in one table and derives everything else from it: window declarations,
 * SQL, print layouts and registrations. members() fills the table once, daily_reports() keeps it
 * for the life of the program, and the registered factories refer into it. When a report runs,
 * daily_query() picks one of three query shapes by the member's rows value and varies it with
 * by_programme and with_money. The column field names tie the parts together: a field must match
 * an alias in the SQL as well as the names in totals and blank_zero.
 */
#include "production_reports/hub/daily_reports.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/text/persian_date.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

namespace production_reports {

namespace {

const QString number_format = QStringLiteral("###,###.##");
const QString total_label_format = QStringLiteral("###,###");

// Makes one column for both grid and print. The field is read as Latin-1 because it is an SQL
// alias in plain ASCII, the caption as UTF-8 because it is Persian. Without `formatted` the format
// stays as list_column sets it.
daily_column col(const char* field, const char* caption, int x, int width, bool formatted = false) {
    daily_column c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.x = x;
    c.width = width;
    if (formatted)
        c.format = number_format;
    return c;
}
// This helper and the next take the column by value and return the changed copy, so calls can be
// nested around col() inside a column list.
daily_column left(daily_column c) {
    c.left = true;
    return c;
}
// The total may get an x of its own. Where the table gives one it lies 15 to the left of the cell,
// such as 3795 for the quantity cell at 3810.
daily_column totalled(daily_column c, int total_x = -1) {
    c.total = true;
    c.total_x = total_x;
    return c;
}

ui::total_spec total(const char* field, const char* label) {
    return {QString::fromLatin1(field), QString::fromLatin1(label), total_label_format};
}

// Each block starts from a fresh daily_report, so a setting it doesn't mention keeps the default
// of the struct and nothing carries over from the member before. The three stoppage members
// without a rows line rely on this, since daily_rows::stoppage is the default.
std::vector<daily_report> members() {
    std::vector<daily_report> all;
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar");
        r.caption = QStringLiteral("گزارش توليد محصولات & توليد ");
        r.node = QStringLiteral("توليد محصولات");
        r.rows = daily_rows::production;
        // Columns run from right to left, as the page reads: x falls from one to the next while x
        // is the cell's left edge. The cell at 8507 with width 3250 ends at 11757, just before the
        // next one at 11767. Moving or widening one cell means checking its neighbours and
        // radif_x.
        r.columns = {left(col("part", "كد محصول", 11767, 1840)),
                     col("part_name", "نام محصول", 8507, 3250),
                     col("unit", "واحد كالا", 6787, 1710, true),
                     col("machine_name", "ماشين", 5040, 1710),
                     totalled(col("quantity", "تعداد توليد", 3810, 1200, true), 3795),
                     col("program", "كد برنامه", 2580, 1200),
                     totalled(col("quantity_program", "تعداد در برنامه", 1350, 1200, true)),
                     totalled(col("mandeh", "انحراف", 142, 1200, true))};
        r.blank_zero = {QStringLiteral("mandeh"), QStringLiteral("quantity_program"), QStringLiteral("program"),
                        QStringLiteral("quantity")};
        // Each total pairs a field of the query with the name of the label that shows its sum, so
        // the field must also be one of the columns above.
        r.totals = {total("quantity", "sum_quantity"), total("quantity_program", "sum_program"),
                    total("mandeh", "sum_mandeh")};
        r.layout = QStringLiteral("tolid_gelvar_rep");
        r.print_width = 14145;
        r.company_x = 4095, r.title_x = 5295, r.date_x = 12135, r.date_caption_x = 13161;
        r.title_text = QStringLiteral("گزارش دوره اي توليد");
        r.radif_x = 13617;
        r.total_caption_x = 5040;
        r.page_x = 10352;
        all.push_back(r);
    }
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar_tavagof");
        r.caption = QStringLiteral("گزارش توقفات بتفكيك ماشين & توليد ");
        r.node = QStringLiteral("توقفات بتفكيك ماشين");
        r.columns = {col("machine_name", "ماشين", 3150, 4107), col("tavagof", "نوع توقف", 1365, 1764),
                     totalled(col("time", "زمان", 142, 1200, true))};
        r.blank_zero = {QStringLiteral("time")};
        r.totals = {total("time", "sum_quantity")};
        r.layout = QStringLiteral("tolid_gelvar_tavagof_rep");
        r.print_width = 7830;
        r.detail_height = 285;
        r.company_x = 1530, r.title_x = 2730, r.date_x = 5790, r.date_caption_x = 6816;
        r.title_text = QStringLiteral("گزارش توقفات بتفكيك ماشين");
        r.radif_x = 7272;
        r.total_caption_x = 1365, r.total_caption_width = 1287;
        r.page_x = 6842;
        all.push_back(r);
    }
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar_tavagof_money");
        r.caption = QStringLiteral("گزارش هزينه توقفات بتفكيك ماشين & توليد ");
        r.node = QStringLiteral("هزينه توقفات بتفكيك ماشين");
        // Adds the money column to the SQL. Without this flag the query has no alias for the money
        // field used in the columns, the blank zeros and the total below.
        r.with_money = true;
        // The cost prints as it stands; only its totals take the format.
        r.columns = {col("machine_name", "ماشين", 4770, 3120), col("tavagof", "نوع توقف", 2985, 1764),
                     col("time", "زمان", 1762, 1200, true), totalled(col("money", "هزينه توقفات", 165, 1560))};
        r.blank_zero = {QStringLiteral("money")};
        r.totals = {total("money", "sum_money")};
        r.layout = QStringLiteral("tolid_gelvar_tavagof_money_rep");
        r.print_width = 8445;
        r.detail_height = 285;
        r.company_x = 1245, r.title_x = 2445, r.logo_x = 155, r.date_x = 6465, r.date_caption_x = 7491;
        r.title_text = QStringLiteral("گزارش هزينه توقفات بتفكيك ماشين");
        r.radif_x = 7927;
        r.total_caption_x = 1770, r.total_caption_width = 1287;
        r.page_x = 4817, r.page_y = 90;
        all.push_back(r);
    }
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar_tavagof_prog");
        r.caption = QStringLiteral("گزارش توقفات بتفكيك برنامه و ماشين & توليد ");
        r.node = QStringLiteral("توقفات بتفكيك برنامه و ماشين");
        // Adds d.program to the select list, the grouping and the order of the query, which the
        // program column below needs. Minutes of one machine and reason then split into a row per
        // programme.
        r.by_programme = true;
        // A stoppage without a programme shows its programme 0.
        r.columns = {col("program", "برنامه", 6300, 950), col("machine_name", "ماشين", 3150, 3120),
                     col("tavagof", "نوع توقف", 1365, 1764), totalled(col("time", "زمان", 142, 1200, true))};
        r.blank_zero = {QStringLiteral("time")};
        r.totals = {total("time", "sum_quantity")};
        r.layout = QStringLiteral("tolid_gelvar_tavagof_prog_rep");
        r.print_width = 7845;
        r.header_height = 2685;
        r.company_x = 1530, r.title_x = 2730, r.date_x = 5790, r.date_caption_x = 6816;
        r.title_text = QStringLiteral("گزارش توقفات بتفكيك ماشين بتفكيك برنامه");
        r.radif_x = 7272;
        r.total_caption_x = 1365, r.total_caption_width = 1287;
        r.page_x = 6842;
        all.push_back(r);
    }
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar_zayeh");
        r.caption = QStringLiteral("گزارش ضايعات توليد & توليد ");
        r.node = QStringLiteral("ضايعات توليد");
        r.rows = daily_rows::waste;
        r.columns = {left(col("part", "كد محصول", 8122, 1840)), col("part_name", "نام محصول", 4862, 3250),
                     col("unit", "واحد كالا", 3142, 1710, true), col("machine_name", "ماشين", 1395, 1710),
                     totalled(col("quantity", "تعداد", 165, 1200, true), 150)};
        r.blank_zero = {QStringLiteral("quantity")};
        r.totals = {total("quantity", "sum_quantity")};
        r.layout = QStringLiteral("tolid_gelvar_zayeh_rep");
        r.print_width = 10545;
        r.detail_height = 345;
        r.company_x = 2295, r.title_x = 3495, r.date_x = 8490, r.date_caption_x = 9516;
        r.title_text = QStringLiteral("گزارش ضايعات توليد");
        r.radif_x = 9972;
        r.total_caption_x = 1395;
        r.page_x = 5627;
        all.push_back(r);
    }
    {
        daily_report r;
        r.name = QStringLiteral("tolid_gelvar_zayeh_prog");
        r.caption = QStringLiteral("گزارش ضايعات توليد بتفكيك برنامه & توليد ");
        r.node = QStringLiteral("ضايعات توليد بتفكيك برنامه");
        r.rows = daily_rows::waste;
        r.by_programme = true;
        r.columns = {left(col("part", "كد محصول", 9337, 1840)), col("part_name", "نام محصول", 6077, 3250),
                     col("unit", "واحد كالا", 4357, 1710, true), col("machine_name", "ماشين", 2610, 1710),
                     totalled(col("quantity", "تعداد", 1380, 1200, true), 1365),
                     col("program", "كد برنامه", 135, 1200)};
        r.blank_zero = {QStringLiteral("quantity"), QStringLiteral("program")};
        r.totals = {total("quantity", "sum_quantity")};
        r.layout = QStringLiteral("tolid_gelvar_zayeh_prog_rep");
        r.print_width = 11715;
        r.detail_height = 345;
        r.company_x = 2880, r.title_x = 4080, r.date_x = 9705, r.date_caption_x = 10731;
        r.title_text = QStringLiteral("گزارش ضايعات توليد بتفكيك برنامه");
        r.radif_x = 11187;
        r.total_caption_x = 2610;
        r.page_x = 6842;
        all.push_back(r);
    }
    return all;
}

// A factory order as a whole number: its trimmed text when that is digits
// only and short enough for a bigint, else -1, which no sheet carries. The
// CASE keeps the cast from ever seeing other text.
QString factory_number(const QString& column) {
    // The trimmed expression is put in place of every %1 of the CASE. ' 0123 ' gives 123; '12a'
    // leaves 'a' after the LTRIM and gives -1, and so does an empty text. The limit of 18 digits
    // keeps the cast in range, as a bigint holds every 18-digit number but not every 19-digit one.
    const QString t = QStringLiteral("TRIM(%1)").arg(column);
    return QStringLiteral("CASE WHEN %1 <> '' AND LENGTH(%1) <= 18 AND LTRIM(%1, '0123456789') = '' "
                          "THEN CAST(%1 AS BIGINT) ELSE -1 END")
        .arg(t);
}

// The member's query over the company's sheet lines dated from the first to
// the second parameter, both included (dates compare as text); the company
// is the first parameter, and every table is joined within it.
QString daily_query(const daily_report& m, const db::dialect& sql) {
    // Inner joins: a sheet line whose machine is not on file for the company gives no row in any
    // of the reports, and with the parts join the same holds for an unknown product.
    const QString lines = QStringLiteral(
        " FROM tolid_daily_gelvar d"
        " JOIN tolid_machine m ON m.company = d.company AND m.serial = d.machine");
    const QString parts = QStringLiteral(" JOIN stock_part p ON p.company = d.company AND p.number = d.part");
    // The three placeholders are the only ones in each query, and they must stay in the order
    // company, first date, last date, since the caller binds by position. A new placeholder in the
    // select list would come before them and shift the values.
    const QString range = QStringLiteral(" WHERE d.company = ? AND d.date >= ? AND d.date <= ?");
    const QString programme = m.by_programme ? QStringLiteral(", d.program") : QString();
    switch (m.rows) {
    // The inner query groups the sheet lines; the outer one exists so that the difference can use
    // the two finished figures by their aliases. The subquery is tied to company, product and
    // programme code, not to machine or date, so rows of one product and programme on two machines
    // carry the same programme quantity. d.company stands in the grouping because the subquery
    // refers to it.
    case daily_rows::production:
        // Several programme lines of the product and order give the sum of
        // their quantities; none gives 0.
        return QStringLiteral(
                   "SELECT g.part, g.part_name, g.unit, g.machine, g.machine_name, g.quantity, g.program, "
                   "g.quantity_program, ") +
               sql.exact_difference(QStringLiteral("g.quantity_program"), QStringLiteral("g.quantity")) +
               QStringLiteral(" AS mandeh FROM ("
                   "SELECT d.part AS part, p.name AS part_name, p.unit AS unit, d.machine AS machine, "
                   "m.name AS machine_name, COALESCE(SUM(d.quantity1), 0) AS quantity, d.program AS program, "
                   "COALESCE((SELECT SUM(t.quantity) FROM tolid_program t WHERE t.company = d.company "
                   "AND t.part = d.part AND ") +
               factory_number(QStringLiteral("t.factory")) + QStringLiteral(" = d.program), 0) AS quantity_program") +
               lines + parts + range +
               QStringLiteral(" GROUP BY p.name, d.machine, d.program, d.part, p.unit, m.name, d.company) g"
                              " ORDER BY ") +
               sql.code(QStringLiteral("g.part")) + QStringLiteral(", g.machine, g.program");
    // Lines with a blank reason are left out before grouping, and groups whose minutes add up to 0
    // after it. The cost is the summed time multiplied by the machine's rate, so 90 at a rate of
    // 1000 gives 90000; the rate is used outside a SUM and must therefore be in the GROUP BY too.
    // The alias is quoted because TIME is a keyword in SQL.
    case daily_rows::stoppage:
        return QStringLiteral("SELECT d.machine AS machine, m.name AS machine_name, d.tavagof AS tavagof") + programme +
               QStringLiteral(", COALESCE(SUM(d.time3), 0) AS \"time\"") +
               (m.with_money ? QStringLiteral(", COALESCE(SUM(d.time3), 0) * m.money AS money") : QString()) + lines +
               range + QStringLiteral(" AND TRIM(d.tavagof) <> '' GROUP BY d.machine, m.name, d.tavagof") +
               (m.with_money ? QStringLiteral(", m.money") : QString()) + programme +
               QStringLiteral(" HAVING COALESCE(SUM(d.time3), 0) <> 0 ORDER BY ") +
               (m.by_programme ? QStringLiteral("d.program, ") : QString()) + sql.code(QStringLiteral("m.name")) +
               QStringLiteral(", ") + sql.code(QStringLiteral("d.tavagof")) + QStringLiteral(", d.machine");
    // Sums quantity2, where production sums quantity1 of the same sheet lines. There is no HAVING,
    // so a product and machine without waste still gives a row, with a quantity of 0 that
    // blank_zero shows as an empty cell.
    case daily_rows::waste:
        return QStringLiteral("SELECT d.part AS part, p.name AS part_name, p.unit AS unit, d.machine AS machine, "
                              "m.name AS machine_name, COALESCE(SUM(d.quantity2), 0) AS quantity") +
               programme + lines + parts + range +
               QStringLiteral(" GROUP BY p.name, d.machine, d.part, p.unit, m.name") + programme +
               QStringLiteral(" ORDER BY ") + sql.code(QStringLiteral("d.part")) + QStringLiteral(", d.machine") +
               programme;
    }
    // Reached only by a value outside the enum; every enumerator returns from its own case.
    return {};
}

}  // namespace

// Built on the first call and const from then on, so references and pointers to its members stay
// valid for the rest of the run. find_daily_report and the factories in register_daily_reports
// depend on that.
const std::vector<daily_report>& daily_reports() {
    static const std::vector<daily_report> all = members();
    return all;
}

// A linear search by exact, case-sensitive name. The pointer belongs to the table and must not be
// deleted.
const daily_report* find_daily_report(const QString& name) {
    for (const daily_report& r : daily_reports())
        if (r.name == name)
            return &r;
    return nullptr;
}

std::pair<QString, QString> daily_sheet_dates(db::connection& conn) {
    const db::row_set r = conn.query(QStringLiteral("SELECT MIN(date), MAX(date) FROM tolid_daily_gelvar WHERE company = ?"),
                                     {startup::login_state().active_company});
    // An aggregate without GROUP BY returns one row even for a company without sheets, with both
    // values NULL. The NULL test is therefore the one that catches that case.
    if (r.record_count() == 0 || r.field(0).isNull())
        return {calendar::empty_date, calendar::empty_date};
    return {r.field(0).toString(), r.field(1).toString()};
}

ui::report_declaration daily_report_declaration(const daily_report& member) {
    ui::report_declaration d;
    d.name = member.name;
    d.caption = member.caption;
    d.filters = {ui::date_range()};
    d.default_dates = daily_sheet_dates;
    // The grid takes field, caption and width from the same columns as the print and ignores their
    // x and format, so a changed width shows in both.
    ui::grid_spec g;
    for (const daily_column& c : member.columns)
        g.columns.push_back({c.field, c.caption, c.width});
    g.totals = member.totals;
    g.blank_zero = member.blank_zero;
    // One list serves all members; the stoppage reports have no part_name or unit column.
    g.trimmed = {QStringLiteral("part_name"), QStringLiteral("unit"), QStringLiteral("machine_name")};
    d.grids = {g};
    // The member is captured by value, so the declaration doesn't depend on the lifetime of the
    // argument. Company and dialect are read at each run, not when the window is declared, and the
    // values follow the placeholder order of daily_query.
    d.compute = [member](const ui::report_filters& f, db::connection& conn) {
        return ui::report_results{conn.query(
            daily_query(member, conn.sql()),
            {startup::login_state().active_company, f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))})};
    };
    return d;
}

report::layout daily_report_layout(const daily_report& member) { return list_print_layout(member); }

void register_daily_reports() {
    // The factories hold a reference to m, which is valid after the loop because m is an element
    // of the static table, not a copy. A loop by value would leave them dangling.
    for (const daily_report& m : daily_reports()) {
        register_report_form(m.name, [&m] { return daily_report_declaration(m); });
        // Links the layout name to the window name, so that the print finds the report it belongs
        // to. Both names come from the member and must be unique in the table.
        register_report_print({m.layout, m.name, 0, range_header(), {}, {}}, [&m] { return daily_report_layout(m); });
    }
}

}  // namespace production_reports
