/*
 * Builds the cutting, sewing and repair report windows from shared pieces, with report_unit
 * choosing the variant. A window is a declaration of filters, tabs, grids and a compute callback.
 * The callback turns the filter values into a list of SQL statements and runs them in order.
 * Results, grids and tabs are tied together by position alone, and filters are tied to the
 * conditions by their key strings, so a change in one place needs its match in the other. A button
 * opens the sheet behind the current row, handing its serial over through the shared
 * startup::to_show() record.
 */
#include "garment/unit_reports/unit_reports.h"

#include "base_data/list_routines.h"
#include "garment/unit_reports/unit_report_kit.h"
#include "garment/unit_reports/unit_report_prints.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace garment {

namespace {

using namespace unit_report_kit;

// The table name is pasted into SQL text rather than bound as a value, so it has to stay a fixed
// literal. It also tells which sheets the window takes its default dates from.
struct unit_row {
    QString form, caption, table, worker_label;
};

// The unit's number is used directly as the index, so the rows must keep the order of
// report_unit's values, and a new unit needs its row here. The table is static, so the references
// handed out stay valid for the whole run.
const unit_row& unit_of(report_unit unit) {
    static const unit_row rows[] = {
        {QStringLiteral("tolid_cloth_boresh_list"), QStringLiteral("گزارش واحد برشكاري & توليد "),
         QStringLiteral("tolid_cloth_boresh"), QStringLiteral("نام برشكار")},
        {QStringLiteral("tolid_cloth_dokht_list"), QStringLiteral("گزارش واحد دوخت & توليد "),
         QStringLiteral("tolid_cloth_dokht"), QStringLiteral("نام دوزنده")},
        {QStringLiteral("tolid_cloth_tamir_list"), QStringLiteral("گزارش واحد تعميرات & توليد "),
         QStringLiteral("tolid_cloth_tamir"), QStringLiteral("نام دوزنده")},
    };
    return rows[static_cast<int>(unit)];
}

// A product's name by its code; a code stored twice gives one row.
QString part_name_of(const QString& code) {
    // The alias is cut from the code, so the argument must be a qualified column: "B.part" gives
    // "B" and the lookup compares with B.company. A grouped query that uses this must therefore
    // also group by that alias's company. An unknown code gives a null name and the row still
    // stays.
    return QStringLiteral("(SELECT max(P.name) FROM stock_part P WHERE P.company = ") + code.section(u'.', 0, 0) +
           QStringLiteral(".company AND P.number = ") + code + QStringLiteral(")");
}

// --- the filters ------------------------------------------------------------

// The conditions every tab shares on a sheet header or line `h`: not void,
// the date range (always, the empty date included), then each filled box.
ui::condition sheet_condition(const ui::report_filters& f, const QString& h) {
    // Conditions and their values are added in step, because the values are bound by the position
    // of their question marks. The alias passed in must be the one the statement gives its sheet
    // or line table.
    ui::condition c;
    c.add(h + QStringLiteral(".batel = 0"));
    // Both ends are included, so the same date in both boxes reports that single day.
    c.add(h + QStringLiteral(".date >= ? AND ") + h + QStringLiteral(".date <= ?"),
          {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    c.add_key(h + QStringLiteral(".part"), f, QStringLiteral("part_list"));
    // Each end of the batch range works alone: 120 in the first box only gives batch 120 and up,
    // and 120 in both gives just that batch. The bounds are sent as numbers, and text that is no
    // number would turn into 0.
    if (f.filled(QStringLiteral("mserial1")))
        c.add(h + QStringLiteral(".serial_boresh >= ?"), {batch_bound(f, QStringLiteral("mserial1")).toLongLong()});
    if (f.filled(QStringLiteral("mserial2")))
        c.add(h + QStringLiteral(".serial_boresh <= ?"), {batch_bound(f, QStringLiteral("mserial2")).toLongLong()});
    c.add_text(h + QStringLiteral(".cargah"), f, QStringLiteral("mcargah"));
    return c;
}

// --- the cutting report -----------------------------------------------------

std::vector<db::sent_statement> cutting_statements(const ui::report_filters& f, const db::dialect& d) {
    // Each half is coalesced because joining a null to text can make the whole name null. A person
    // with no family name still shows the first name, followed by the space.
    const QString person_name = d.concat({QStringLiteral("coalesce(N.name, '')"), QStringLiteral("' '"),
                                          QStringLiteral("coalesce(N.family, '')")});
    // The four statements stand in the order of the grids in cutting_grids, and their column
    // aliases are the keys those grids read.
    std::vector<db::sent_statement> out;

    // The size condition names S, so it can only go into statements that join the size lines under
    // that alias. This first list shows one row per size line and does not join the cutters, so
    // the worker box does not narrow it.
    ui::condition sized = sheet_condition(f, QStringLiteral("B"));
    sized.add_text(QStringLiteral("S.size"), f, QStringLiteral("msize"));
    out.push_back({
        QStringLiteral("SELECT S.quantity, S.size, B.cargah, ") + part_name_of(QStringLiteral("B.part")) +
            QStringLiteral(" AS part_name, B.part, B.serial_boresh, B.date, B.serial FROM tolid_cloth_boresh B "
                           "JOIN tolid_cloth_boresh_size S ON S.company = B.company AND S.serial = B.serial "
                           "WHERE B.company = ? AND ") +
            sized.where() + QStringLiteral(" ORDER BY B.serial, S.radif"),
        with_company(sized)});

    // Every cutter of a sheet is credited with all its pieces.
    ui::condition by_cutter = sized;
    // This works on a copy, so the worker condition, which needs the K join, stays out of the
    // first statement. For example, a sheet of 100 pieces with two cutters adds 100 to each of
    // them, and the tab's total counts 200.
    by_cutter.add_key(QStringLiteral("K.person"), f, QStringLiteral("list_person"));
    // B.company is in the grouping only because the product name lookup refers to it, and the two
    // name columns because they are selected. The join to person_person is an inner one, so a
    // cutter without a person row is left out.
    out.push_back({
        QStringLiteral("SELECT coalesce(sum(S.quantity), 0) AS quantity, S.size, ") +
            part_name_of(QStringLiteral("B.part")) + QStringLiteral(" AS part_name, B.part, ") + person_name +
            QStringLiteral(" AS person_name, K.person FROM tolid_cloth_boresh B "
                           "JOIN tolid_cloth_boresh_size S ON S.company = B.company AND S.serial = B.serial "
                           "JOIN tolid_cloth_boresh_person K ON K.company = B.company AND K.serial = B.serial "
                           "JOIN person_person N ON N.company = K.company AND N.person = K.person "
                           "WHERE B.company = ? AND ") +
            by_cutter.where() +
            QStringLiteral(" GROUP BY B.company, B.part, K.person, N.name, N.family, S.size ORDER BY K.person, B.part, S.size"),
        with_company(by_cutter)});

    // One row per cutter, rate and sheet: the rate times the sheet's pieces.
    ui::condition wages = sheet_condition(f, QStringLiteral("B"));
    // The size box has no part here, since the wage is for the whole sheet. Pieces are summed per
    // sheet in Q before the join, so size lines cannot multiply the rows: sizes of 40 and 60 at a
    // fee of 500 give one row with quantity 100 and sum 50000. A sheet without size lines stays,
    // with 0 pieces and sum 0. The same cutter entered twice on a sheet at one fee gives one row,
    // and at two fees gives two.
    wages.add_key(QStringLiteral("K.person"), f, QStringLiteral("list_person"));
    out.push_back({
        QStringLiteral("SELECT K.fee * coalesce(Q.pieces, 0) AS sum, coalesce(Q.pieces, 0) AS quantity, K.fee, ") +
            person_name +
            QStringLiteral(" AS person_name, K.person, B.serial FROM tolid_cloth_boresh B "
                           "JOIN tolid_cloth_boresh_person K ON K.company = B.company AND K.serial = B.serial "
                           "JOIN person_person N ON N.company = K.company AND N.person = K.person "
                           "LEFT JOIN (SELECT company, serial, sum(quantity) AS pieces FROM tolid_cloth_boresh_size "
                           "GROUP BY company, serial) Q ON Q.company = B.company AND Q.serial = B.serial "
                           "WHERE B.company = ? AND ") +
            wages.where() +
            QStringLiteral(" GROUP BY K.person, N.name, N.family, K.fee, B.serial, Q.pieces ORDER BY K.person, B.serial, K.fee"),
        with_company(wages)});

    // The product box still filters on the sheet's product, B.part, while the rows are grouped by
    // the fabric's own code, C.part. Size and cutter are not applied. C.company is grouped for the
    // name lookup.
    const ui::condition fabric = sheet_condition(f, QStringLiteral("B"));
    out.push_back({
        QStringLiteral("SELECT coalesce(sum(C.money), 0) AS money, coalesce(sum(C.meter), 0) AS meter, C.color, ") +
            part_name_of(QStringLiteral("C.part")) +
            QStringLiteral(" AS part_name, C.part FROM tolid_cloth_boresh B "
                           "JOIN tolid_cloth_boresh_cloth C ON C.company = B.company AND C.serial = B.serial "
                           "WHERE B.company = ? AND ") +
            fabric.where() + QStringLiteral(" GROUP BY C.company, C.part, C.color ORDER BY C.part, C.color"),
        with_company(fabric)});
    return out;
}

// --- the sewing and repair reports ------------------------------------------

// The line condition of the unit's lines `L`: the shared ones, the worker,
// the routing line picked (its number and product), colour and size.
ui::condition line_condition(const ui::report_filters& f) {
    // The routing number is tested together with its product, as the joins to the routing table
    // do, because the number alone would also match lines of other products. It goes through a
    // number and back to text so that it compares with riz: " 07 " becomes "7". Both values come
    // from the hidden boxes filled by make_unit_report, not from the visible list.
    ui::condition c = sheet_condition(f, QStringLiteral("L"));
    c.add_key(QStringLiteral("L.person"), f, QStringLiteral("list_person"));
    if (f.filled(QStringLiteral("mradif")))
        c.add(QStringLiteral("L.riz = ? AND L.part = ?"),
              {QString::number(f.text(QStringLiteral("mradif")).trimmed().toLongLong()),
               f.text(QStringLiteral("mpart")).trimmed()});
    c.add_text(QStringLiteral("L.color"), f, QStringLiteral("mcolor"));
    c.add_text(QStringLiteral("L.size"), f, QStringLiteral("msize"));
    return c;
}

// A routing row's number as a line's riz holds it.
const QString radif_as_riz = QStringLiteral("CAST(R.radif AS VARCHAR(20))");

// Gives three statements for sewing (progress, lines, wages) and two for repair, which has no
// progress. The order must follow the grids set in unit_report_declaration.
std::vector<db::sent_statement> sewing_statements(report_unit unit, const ui::report_filters& f,
                                                 const db::dialect& d) {
    const QString& table = unit_of(unit).table;
    // All the statements below share this one condition, so each of them has to name the unit's
    // table L.
    const ui::condition lines = line_condition(f);
    std::vector<db::sent_statement> out;

    if (unit == report_unit::sewing) {
        // Per valid cutting sheet: its pieces times the balanced counts of
        // the product's whole routing (void rows too), against the pieces
        // sewn of its batch and product, each weighted by its routing row.
        // The pieces sewn are summed once per batch and product and joined:
        // a sum looked up sheet by sheet costs the server a plan a sheet.
        const QString sewn = QStringLiteral("(SELECT L.company, L.serial_boresh, L.part, sum(") +
                             d.exact_product(QStringLiteral("R.line2"), QStringLiteral("L.quantity")) +
                             QStringLiteral(") AS done FROM ") + table +
                             QStringLiteral(" L JOIN tolid_cloth_dokht_riz R ON R.company = L.company AND R.part = L.part "
                                            "AND ") +
                             radif_as_riz + QStringLiteral(" = L.riz WHERE L.company = ? AND ") + lines.where() +
                             QStringLiteral(" GROUP BY L.company, L.serial_boresh, L.part) D");
        // A sheet with no matching sewn lines finds no row in D and counts as 0, and the outer
        // query then drops it through sum_dokht > 0.
        const QString done = QStringLiteral("coalesce(D.done, 0)");
        // For example, with routing counts of 2 and 3, a sheet of 100 pieces plans 5 x 100 = 500.
        // If 80 pieces are sewn on the first row and 40 on the second, 2 x 80 + 3 x 40 = 280 are
        // done and 220 remain.
        const QString planned = d.exact_product(QStringLiteral("coalesce(Q.counts, 0)"), QStringLiteral("B.quantity"));
        // The values follow the question marks through the text: the company inside the sewn
        // subquery, then the line conditions there, then the company of the outer sheets. Moving
        // the subquery or adding a condition to the sheets means changing this order as well.
        QVariantList values{company()};
        values += lines.params();
        values << company();
        // The filters act on the sewn lines only, so a sheet dated outside the range appears if
        // work on its batch and product falls inside it. With a worker picked, mandeh is the whole
        // plan less that worker's share. The inner query T exists so that the computed columns
        // have names the outer one can subtract and test.
        out.push_back({
            QStringLiteral("SELECT ") + d.exact_difference(QStringLiteral("sum_quantity"), QStringLiteral("sum_dokht")) +
                QStringLiteral(" AS mandeh, sum_dokht, sum_quantity, quantity, part_name, "
                           "serial_boresh, date, serial FROM (SELECT ") +
                done + QStringLiteral(" AS sum_dokht, ") + planned + QStringLiteral(" AS sum_quantity, B.quantity, ") +
                part_name_of(QStringLiteral("B.part")) +
                QStringLiteral(" AS part_name, B.serial_boresh, B.date, B.serial FROM tolid_cloth_boresh B LEFT JOIN ") +
                sewn +
                QStringLiteral(" ON D.company = B.company AND D.serial_boresh = B.serial_boresh AND D.part = B.part "
                               "LEFT JOIN (SELECT company, part, sum(line2) AS counts FROM tolid_cloth_dokht_riz "
                               "GROUP BY company, part) Q ON Q.company = B.company AND Q.part = B.part "
                               "WHERE B.company = ? AND B.batel = 0) T WHERE sum_dokht > 0 ORDER BY serial"),
            values});
    }

    // The line list shows the family name first, unlike the wages below, so the two tabs need
    // separate expressions.
    const QString family_first = d.concat({QStringLiteral("coalesce(N.family, '')"), QStringLiteral("' '"),
                                           QStringLiteral("coalesce(N.name, '')")});
    // The cross join together with the WHERE acts as an inner join, so a line whose worker has no
    // person row is dropped, as is one whose product is not in stock_part. A line without a
    // routing row stays, with an empty operation name. Taking min(dokht) per routing number keeps
    // a number stored twice from doubling the line and its money in the totals.
    out.push_back({
        // Each line's operation name from its routing row, joined once per
        // routing row rather than looked up line by line. The lines are read
        // first and each finds its worker and product by key: the cross
        // join keeps the embedded database from reading every line again
        // for each worker, and the product, a part of the company, is
        // looked up by its code rather than joined to the grouped parts,
        // whose codes the server has no statistics of: at a million lines
        // it joined every worker to every part first.
        QStringLiteral("SELECT L.money, L.fee, L.quantity, L.size, L.color, O.dokht, L.riz, ") + family_first +
            QStringLiteral(" AS person_name, ") + part_name_of(QStringLiteral("L.part")) +
            QStringLiteral(" AS part_name, L.serial_boresh, L.date, L.serial, L.person, L.part FROM ") + table +
            QStringLiteral(" L CROSS JOIN person_person N "
                           "LEFT JOIN (SELECT R.company, R.part, ") +
            radif_as_riz + QStringLiteral(" AS riz, min(R.dokht) AS dokht FROM tolid_cloth_dokht_riz R GROUP BY R.company, "
                                          "R.part, ") +
            radif_as_riz +
            QStringLiteral(") O ON O.company = L.company AND O.part = L.part AND O.riz = L.riz WHERE N.company = L.company "
                           "AND N.person = L.person AND EXISTS (SELECT 1 FROM stock_part Q WHERE Q.company = L.company "
                           "AND Q.number = L.part) AND L.company = ? AND ") +
            lines.where() + QStringLiteral(" ORDER BY L.person, L.serial, L.riz"),
        with_company(lines)});

    // The wage is the sum of the money stored on the lines, not fee times quantity worked out
    // again. The product is not tested here, so lines of a product absent from stock_part still
    // count. A worker with no matching line gets no row.
    const QString name_first = d.concat({QStringLiteral("coalesce(N.name, '')"), QStringLiteral("' '"),
                                         QStringLiteral("coalesce(N.family, '')")});
    // The lines are read first and each worker found by its key: the cross
    // join keeps the embedded database from walking the lines once per
    // worker, and the server plans it as the same join.
    out.push_back({
        QStringLiteral("SELECT coalesce(sum(L.money), 0) AS amount, coalesce(sum(L.quantity), 0) AS quantity, ") +
            name_first + QStringLiteral(" AS person_name, L.person FROM ") + table +
            QStringLiteral(" L CROSS JOIN person_person N WHERE N.company = L.company AND N.person = L.person "
                           "AND L.company = ? AND ") +
            lines.where() + QStringLiteral(" GROUP BY L.person, N.name, N.family ORDER BY L.person"),
        with_company(lines)});
    return out;
}

// --- the windows ------------------------------------------------------------

std::vector<ui::filter_spec> filters_of(report_unit unit) {
    // The keys given to the filters here are the ones sheet_condition, line_condition and the
    // statements read, so a key renamed on one side must be renamed on the other.
    const unit_row& u = unit_of(unit);
    std::vector<ui::filter_spec> f{ui::date_range()};
    f.front().label = QStringLiteral("تاريخ از");
    // Batch, product and worker: only as picked from their lists.
    add_batch_filters(f, ui::entry_rule::picked);
    // The list's reader runs after this function has returned, so it captures its own copies of
    // the unit and the table name.
    const QString table = u.table;
    ui::filter_spec parts = ui::list_filter(
        QStringLiteral("part_list"), QStringLiteral("محصول"),
        [unit, table](db::connection& c) {
            // The cutting report offers the products of its sheets, the
            // others every product.
            if (unit == report_unit::cutting)
                return products_of(c, table);
            return c.query(QStringLiteral("SELECT name, number FROM stock_part WHERE company = ? ORDER BY ") +
                               c.sql().code(QStringLiteral("name")),
                           {company()});
        },
        1, 0, {QStringLiteral("نام كالا"), QStringLiteral("كد كالا")});
    parts.read_at_drop = false;
    parts.rule = ui::entry_rule::picked;
    f.push_back(parts);
    // The main window's cached person list, read again when its stamp moved.
    f.push_back(ui::list_filter(QStringLiteral("list_person"), u.worker_label,
                                [](db::connection& c) { return main_window::current_list(c, QStringLiteral("list_person")); }, 1, 0,
                                {QStringLiteral("نام پرسنل"), QStringLiteral("كد پرسنل")}));
    // Another worker's exact name typed is still typed: only a pick names one.
    f.back().rule = ui::entry_rule::picked;
    f.push_back(lookup_filter("mcargah", "نام کارگاه", 83));
    // The cutting statements have no condition on routing line or line colour, so that window ends
    // with the size box. Everything after this serves line_condition.
    if (unit == report_unit::cutting) {
        f.push_back(lookup_filter("msize", "سايز", 90));
        return f;
    }
    ui::filter_spec line = ui::list_filter(
        QStringLiteral("khat_dokht"), QStringLiteral("خط دوختي"),
        [](db::connection& c) {
            // The column order is relied on elsewhere: make_unit_report reads radif from column 1
            // and the product code from column 3 by position. The product name is there for the
            // user, to tell apart equal descriptions of different products.
            return c.query(QStringLiteral("SELECT R.dokht, R.radif, (SELECT max(P.name) FROM stock_part P WHERE "
                                          "P.company = R.company AND P.number = R.part) AS part_name, R.part "
                                          "FROM tolid_cloth_dokht_riz R WHERE R.company = ? ORDER BY R.part, R.radif"),
                           {company()});
        },
        0, 0, {QStringLiteral("شرح خط دوختي"), QStringLiteral("رديف"), QStringLiteral("نام كالا"), QStringLiteral("كد كالا")});
    line.read_at_drop = false;
    f.push_back(line);
    // These two boxes carry the picked routing row to line_condition, which never reads khat_dokht
    // itself. They are hidden and marked to be kept by a clear, so their values change with a pick
    // rather than with what is typed in the list.
    for (const char* hidden : {"mradif", "mpart"}) {
        ui::filter_spec h = ui::text_filter(QString::fromLatin1(hidden), QString());
        h.hidden = true;
        h.kept_by_clear = true;
        f.push_back(h);
    }
    f.push_back(lookup_filter("mcolor", "رنگ", 85));
    f.back().read_at_drop = false;
    f.push_back(lookup_filter("msize", "سايز", 90));
    return f;
}

// Grid n shows the result of statement n in cutting_statements, and each column key must be an
// alias selected there. The second argument is the tab, counted from 0 in the order of the
// declaration's tabs.
std::vector<ui::grid_spec> cutting_grids() {
    return {grid("SSDBGrid1", 0,
                 {{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
                  {QStringLiteral("size"), QStringLiteral("سايز"), 800},
                  {QStringLiteral("cargah"), QStringLiteral("نام كارگاه"), 1800},
                  {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2800},
                  {QStringLiteral("part"), QStringLiteral("كد محصول"), 1400},
                  {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                  {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                  {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                 {total("quantity", "quantity1", whole_format)}, {QStringLiteral("quantity")}),
            grid("SSDBGrid2", 1,
                 {{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
                  {QStringLiteral("size"), QStringLiteral("سايز"), 800},
                  {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2800},
                  {QStringLiteral("part"), QStringLiteral("كد محصول"), 1400},
                  {QStringLiteral("person_name"), QStringLiteral("نام برشكار"), 2400},
                  {QStringLiteral("person"), QStringLiteral("كد برشكار"), 1200}},
                 {total("quantity", "quantity2", whole_format)}, {QStringLiteral("quantity")}),
            grid("SSDBGrid3", 2,
                 {{QStringLiteral("sum"), QStringLiteral("مبلغ کل"), 1500},
                  {QStringLiteral("quantity"), QStringLiteral("تعداد کل سايز"), 1300},
                  {QStringLiteral("fee"), QStringLiteral("في برشکار"), 1200},
                  {QStringLiteral("person_name"), QStringLiteral("نام برشکار"), 2400},
                  {QStringLiteral("person"), QStringLiteral("کد برشکار"), 1200},
                  {QStringLiteral("serial"), QStringLiteral("سريال"), 800, true}},
                 {total("sum", "amount3", whole_format), total("quantity", "size3", whole_format)},
                 {QStringLiteral("sum"), QStringLiteral("quantity")}),
            grid("SSDBGrid4", 3,
                 {{QStringLiteral("money"), QStringLiteral("مبلغ"), 1500},
                  {QStringLiteral("meter"), QStringLiteral("متراژ"), 1300},
                  {QStringLiteral("color"), QStringLiteral("رنگ"), 1200},
                  {QStringLiteral("part_name"), QStringLiteral("نام پارچه"), 2800},
                  {QStringLiteral("part"), QStringLiteral("کد پارچه"), 1400}},
                 {total("money", "amount4", figures_format), total("meter", "quantity4", figures_format)}, {})};
}

// Sewing places this grid on tab 1 and repair on tab 0, so the number in its name does not tell
// its tab. The statement also selects the worker and product codes, which have no column here.
ui::grid_spec lines_grid(int tab) {
    return grid("SSDBGrid2", tab,
                {{QStringLiteral("money"), QStringLiteral("مبلغ"), 1300},
                 {QStringLiteral("fee"), QStringLiteral("في"), 1100},
                 {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900},
                 {QStringLiteral("size"), QStringLiteral("سايز"), 700},
                 {QStringLiteral("color"), QStringLiteral("رنگ"), 900},
                 {QStringLiteral("dokht"), QStringLiteral("شرح خط دوختي"), 2400},
                 {QStringLiteral("riz"), QStringLiteral("رديف"), 600},
                 {QStringLiteral("person_name"), QStringLiteral("نام دوزنده"), 2000},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2000},
                 {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                 {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                 {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                {total("money", "amount2", whole_format), total("quantity", "quantity2", whole_format)},
                {QStringLiteral("money"), QStringLiteral("fee"), QStringLiteral("quantity")});
}

// Shows the per-worker sums, on tab 2 for sewing and tab 1 for repair. There is no fee column
// because one row can add up lines with different fees.
ui::grid_spec wages_grid(int tab) {
    return grid("SSDBGrid3", tab,
                {{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500},
                 {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200},
                 {QStringLiteral("person_name"), QStringLiteral("نام دوزنده"), 2600},
                 {QStringLiteral("person"), QStringLiteral("كد دوزنده"), 1300}},
                {total("amount", "amount3", whole_format), total("quantity", "quantity3", whole_format)},
                {QStringLiteral("amount"), QStringLiteral("quantity")});
}

// Used by sewing alone. In each row mandeh is sum_quantity less sum_dokht, so the three weighted
// figures share units_format, while the plain piece count uses whole_format.
ui::grid_spec progress_grid() {
    ui::grid_spec g = grid("SSDBGrid1", 0,
                           {{QStringLiteral("mandeh"), QStringLiteral("مانده"), 1300},
                            {QStringLiteral("sum_dokht"), QStringLiteral("خط دوختي انجام شده"), 1500},
                            {QStringLiteral("sum_quantity"), QStringLiteral("كل خط دوختي"), 1500},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد محصول"), 1200},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2600},
                            {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                            {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                            {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                           {total("mandeh", "amount1", units_format), total("sum_dokht", "fee1", units_format),
                            total("sum_quantity", "quantity1", units_format),
                            total("quantity", "quantity_product1", whole_format)},
                           {QStringLiteral("mandeh"), QStringLiteral("sum_dokht"), QStringLiteral("sum_quantity")});
    // Sets format_empty on the three weighted totals and leaves it off for quantity_product1, the
    // one in whole_format.
    for (ui::total_spec& t : g.totals)
        t.format_empty = t.format == units_format;
    return g;
}

}  // namespace

// The same string names the declaration and the registered form, so taking it from the table keeps
// the two equal.
const QString& unit_report_form(report_unit unit) { return unit_of(unit).form; }

// Only builds the statements and runs nothing, so a dialect is enough and no connection is needed.
// Sewing and repair share one builder because their line tables are read through the same columns.
std::vector<db::sent_statement> unit_report_statements(report_unit unit, const ui::report_filters& f,
                                                     const db::dialect& d) {
    return unit == report_unit::cutting ? cutting_statements(f, d) : sewing_statements(unit, f, d);
}

// Keeps one result per statement, in the same order. A query that finds no rows still takes its
// place, so the results after it stay lined up with their grids.
ui::report_results compute_unit_report(report_unit unit, const ui::report_filters& f, db::connection& conn) {
    ui::report_results out;
    for (const db::sent_statement& st : unit_report_statements(unit, f, conn.sql()))
        out.push_back(conn.query(st.sql, st.params));
    return out;
}

void open_row_sheet(report_unit unit, ui::report_form& form) {
    // The grid whose current row names the sheet, and the sheet window.
    int grid_index = 0;
    // These starting values serve the cutting window whichever tab is in front, and also the
    // sewing window's progress tab, since both list cutting sheets in grid 0. The member pointer
    // picks which field of the shared record receives the serial.
    QString window = QStringLiteral("tolid_cloth_boresh");
    double startup::records_to_show::*target = &startup::records_to_show::boresh_to_show;
    // Repair takes the sheet from its line list, grid 0, even while the wages tab is in front.
    if (unit == report_unit::repair) {
        window = QStringLiteral("tolid_cloth_tamir");
        target = &startup::records_to_show::tamir_to_show;
    } else if (unit == report_unit::sewing) {
        // The progress tab's rows are cutting sheets; the lines tab's sewing sheets.
        const int tab = form.front_tab();
        // The tab numbers follow the sewing tabs of unit_report_declaration, so reordering those
        // means changing these tests.
        if (tab == 1) {
            grid_index = 1;
            window = QStringLiteral("tolid_cloth_dokht");
            target = &startup::records_to_show::dokht_to_show;
        } else if (tab != 0) {
            // The wages tab has one row per worker, summed over many sheets, so there is no single
            // sheet to open.
            return;
        }
    }
    // With no serial to be had from the row, the function ends before it touches the shared
    // record, and no window opens.
    const std::optional<qint64> serial = row_serial(form, grid_index);
    if (!serial)
        return;
    // The serial has to be stored before show_form, which is given only the window's name. The
    // field is a double, which holds whole numbers exactly up to 2^53.
    startup::to_show().*target = double(*serial);
    startup::show_form(window);
}

// The callbacks outlive this call, so they capture the unit and the table name by value.
ui::report_declaration unit_report_declaration(report_unit unit) {
    const unit_row& u = unit_of(unit);
    ui::report_declaration d;
    d.name = u.form;
    d.caption = u.caption;
    d.filters = filters_of(unit);
    const QString table = u.table;
    // The default dates come from the unit's own sheets, so sewing and repair start from their own
    // table even though the progress tab lists cutting sheets.
    d.default_dates = [table](db::connection& c) { return sheet_dates(c, table); };
    // Goes with compute, which returns the results for all the tabs at once rather than for the
    // one in front.
    d.fills_every_page = true;
    d.compute = [unit](const ui::report_filters& f, db::connection& c) { return compute_unit_report(unit, f, c); };
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"),
                  [unit](ui::report_form& form) { open_row_sheet(unit, form); }}};
    // Each grid's tab number points into d.tabs, while its place in d.grids picks its result. For
    // sewing, lines_grid(1) is second in the list, so it shows the second statement's rows on the
    // second tab.
    switch (unit) {
    case report_unit::cutting:
        d.tabs = {QStringLiteral("ريز عملكرد"), QStringLiteral("عملكرد برشكار"), QStringLiteral(" دستمزد"),
                  QStringLiteral("مصرف پارچه")};
        d.grids = cutting_grids();
        break;
    case report_unit::sewing:
        d.tabs = {QStringLiteral("عملكرد"), QStringLiteral("ريز عملكرد"), QStringLiteral("گزارش دستمزد")};
        d.grids = {progress_grid(), lines_grid(1), wages_grid(2)};
        break;
    case report_unit::repair:
        // Without a progress tab, lines and wages each move one place down from their sewing
        // positions, matching the two statements repair gets.
        d.tabs = {QStringLiteral(" ريزعملكرد"), QStringLiteral("گزارش دستمزد")};
        d.grids = {lines_grid(0), wages_grid(1)};
        break;
    }
    return d;
}

ui::report_form* make_unit_report(report_unit unit) {
    ui::report_form* form = make_report(unit_report_declaration(unit));
    // A routing line picked from its list is what the search filters on;
    // one only typed leaves the last pick.
    if (QComboBox* line = form->list(QStringLiteral("khat_dokht"))) {
        // The cutting window has no such list and skips this. The activated signal comes from a
        // choice by the user, not from the index being set in code. Passing the form as context
        // ends the connection when the form is destroyed, so the captured pointer is not used
        // after that.
        QObject::connect(line, qOverload<int>(&QComboBox::activated), form, [form, line](int r) {
            if (r < 0)
                return;
            const QAbstractItemModel* m = line->model();
            // For example, picking a row with radif 4 and product code A12 fills the boxes with
            // "4" and "A12", and the next search asks for L.riz = '4' and L.part = 'A12'.
            form->box(QStringLiteral("mradif"))->setText(m->index(r, 1).data().toString());
            form->box(QStringLiteral("mpart"))->setText(m->index(r, 3).data().toString());
        });
    }
    return form;
}

// Only the names and factories are stored here, and a window with its filters is built when its
// factory is called. The factory takes the unit by value because the loop variable is gone by
// then.
void register_unit_reports() {
    for (report_unit unit : {report_unit::cutting, report_unit::sewing, report_unit::repair})
        startup::register_form(unit_report_form(unit), startup::form_kind::child,
                               [unit] { return static_cast<QWidget*>(make_unit_report(unit)); });
    register_unit_report_prints();
}

}  // namespace garment
