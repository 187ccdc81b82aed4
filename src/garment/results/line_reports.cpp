/*
 * Declares two report windows, one on the accessories used and one on outside piecework. Each
 * declaration joins filter boxes, grids and a rows function; the rows function turns the filled
 * boxes into a condition and returns one result set for each grid, in grid order. Box names,
 * column aliases and grid fields are matched by their text, so a rename has to be made in all of
 * them. The piecework report also has a button that opens the sheet behind the current line of its
 * first tab.
 */
#include "garment/results/result_parts.h"

#include "garment/outside/tolid_cloth_mozd.h"
#include "garment/results/result_reports.h"
#include "garment/unit_reports/unit_report_kit.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace garment::results {

namespace {

using namespace unit_report_kit;

// --- the accessories consumption report -------------------------------------

ui::report_results accessories_rows(const ui::report_filters& f, db::connection& conn) {
    // Groups the lines by item and unit price, adding up the stored money instead of multiplying
    // fee by quantity again. For example, lines of 10 and 5 at fee 200 and one of 4 at fee 250 for
    // the same item give two rows, with quantities 15 and 4. In the statement the company's
    // placeholder stands before those of the condition, so the company must be the first value
    // bound.
    ui::condition c;
    c.add(QStringLiteral("B.batel = 0"));
    // Both ends of the range are included.
    c.add(QStringLiteral("B.date >= ? AND B.date <= ?"), {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    // This narrows by B.part, the product the accessories were used for. The column the query
    // returns as part is a different one, B.malzom, the item itself.
    c.add_key(QStringLiteral("B.part"), f, QStringLiteral("part_list"));
    add_batch_bounds(c, QStringLiteral("B.serial_boresh"), f);
    // A box is named after its column with an m in front: cargah is read from mcargah. The names
    // given in accessories_filters must keep to this.
    for (const char* column : {"cargah", "color", "size"})
        c.add_text(QStringLiteral("B.") + QString::fromLatin1(column), f, u'm' + QString::fromLatin1(column));
    // An item used at two unit prices is two rows; an item that is no part
    // of the company is left out.
    // The lines come first and each finds its item by key (see product_names).
    return {conn.query(QStringLiteral("SELECT B.fee, B.malzom AS part, P.name AS part_name, coalesce(sum(B.money), 0) AS sum, "
                                      "coalesce(sum(B.quantity), 0) AS quantity FROM tolid_cloth_malzom B CROSS JOIN ") +
                           product_names + QStringLiteral(" WHERE P.company = B.company AND P.number = B.malzom AND B.company = ? AND ") +
                           c.where() + QStringLiteral(" GROUP BY B.malzom, P.name, B.fee ORDER BY ") +
                           conn.sql().code(QStringLiteral("B.malzom")) + QStringLiteral(", B.fee"),
                       with_company(c))};
}

std::vector<ui::filter_spec> accessories_filters() {
    std::vector<ui::filter_spec> f{dates()};
    add_batch_filters(f);
    f.push_back(product_filter(QStringLiteral("tolid_cloth_malzom")));
    f.push_back(lookup_filter("mcargah", "نام کارگاه", 83));
    f.push_back(lookup_filter("mcolor", "رنگ", 85));
    f.push_back(lookup_filter("msize", "سايز", 90));
    // Counts back from the end, so it covers the workshop, colour and size boxes. A filter pushed
    // after them would shift the range and drop the workshop box from it.
    for (std::size_t i = f.size() - 3; i < f.size(); ++i)
        f[i].read_at_drop = false;
    // Only the product must be one of its list; the other boxes take what
    // is typed.
    for (ui::filter_spec& s : f)
        s.rule = s.name == QLatin1String("part_list") ? ui::entry_rule::exact_name : ui::entry_rule::free_text;
    return f;
}

ui::grid_spec accessories_grid() {
    // The tab is -1 because this window declares no tabs; outside_grids uses 0 to 2 for its three.
    // The field names are the aliases of the query in accessories_rows.
    ui::grid_spec g = grid("SSDBGrid1", -1,
                           {{QStringLiteral("sum"), QStringLiteral("مبلغ نهايي"), 1500},
                            {QStringLiteral("fee"), QStringLiteral("في "), 1200},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد مصرفي"), 1300},
                            {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3000},
                            {QStringLiteral("part"), QStringLiteral("كد كالا"), 1400}},
                           {total("sum", "sum1", whole_format), total("quantity", "mos1", whole_format)},
                           {QStringLiteral("sum"), QStringLiteral("fee"), QStringLiteral("quantity")});
    // Assigning the whole map replaces any formats already in the grid. Only the quantity column
    // has a format with two decimal places; its total mos1 uses whole_format like the money.
    g.formats = {{QStringLiteral("sum"), whole_format},
                 {QStringLiteral("fee"), whole_format},
                 {QStringLiteral("quantity"), QStringLiteral("###,###.##")}};
    return g;
}

// --- the outside piecework report -------------------------------------------

// The lines every tab counts: not void, in the range, then each filled box;
// the colour and size boxes narrow the lines too.
ui::condition outside_condition(const ui::report_filters& f) {
    // The columns carry the alias M, so each statement that takes this condition must name
    // tolid_cloth_mozd M.
    ui::condition c;
    c.add(QStringLiteral("M.batel = 0"));
    c.add(QStringLiteral("M.date >= ? AND M.date <= ?"), {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    c.add_key(QStringLiteral("M.part"), f, QStringLiteral("part_list"));
    add_batch_bounds(c, QStringLiteral("M.serial_boresh"), f);
    // As in the accessories report, the box name is the column name after an m, so color is read
    // from mcolor and tested against M.color.
    for (const char* column : {"no_amal", "girandeh", "color", "size"})
        c.add_text(QStringLiteral("M.") + QString::fromLatin1(column), f, u'm' + QString::fromLatin1(column));
    return c;
}

ui::report_results outside_rows(const ui::report_filters& f, db::connection& conn) {
    const db::dialect& d = conn.sql();
    // Built once and used by all three statements, so the tabs start from the same lines and
    // differ only by the join to the parts. If a contractor has lines of 20 and 30 pieces and the
    // product of the 30 is no part of the company, the first two tabs count 20 and the third
    // counts 50.
    const ui::condition c = outside_condition(f);
    // The lines come first and each finds its product by key (see
    // product_names).
    const QString products =
        product_names + QStringLiteral(" WHERE P.company = M.company AND P.number = M.part AND M.company = ? AND ");
    // The order of the three results must follow the tab numbers in outside_grids: lines, then
    // products, then contractors.
    ui::report_results out;
    // One row per stored line. M.* brings along the serial, which the open-sheet button needs, and
    // money is repeated as amount because that is the name the grid shows and totals.
    out.push_back(conn.query(QStringLiteral("SELECT M.*, P.name AS part_name, M.money AS amount FROM tolid_cloth_mozd M CROSS JOIN ") +
                                 products + c.where() +
                                 QStringLiteral(" ORDER BY M.serial, M.radif"),
                             with_company(c)));
    // Lines that agree in product, colour, size, operation and recipient become one row whatever
    // their sheet, date, batch or fee: 10 pieces on one sheet and 5 on another show as 15. A
    // column added to the SELECT without a sum must be added to the GROUP BY too.
    out.push_back(conn.query(
        QStringLiteral("SELECT M.color, M.size, M.part, M.no_amal, P.name AS part_name, M.girandeh, "
                       "coalesce(sum(M.quantity), 0) AS quantity FROM tolid_cloth_mozd M CROSS JOIN ") +
            products + c.where() +
            QStringLiteral(" GROUP BY M.color, M.size, M.part, M.no_amal, P.name, M.girandeh ORDER BY ") +
            d.code(QStringLiteral("M.part")) + QStringLiteral(", M.girandeh, M.no_amal, M.color, M.size"),
        with_company(c)));
    // Not joined to the parts: a line of a product that is no part still
    // counts for its contractor.
    out.push_back(conn.query(QStringLiteral("SELECT M.girandeh, M.no_amal, coalesce(sum(M.quantity), 0) AS quantity, "
                                            "coalesce(sum(M.money), 0) AS amount FROM tolid_cloth_mozd M WHERE M.company = ? AND ") +
                                 c.where() + QStringLiteral(" GROUP BY M.girandeh, M.no_amal ORDER BY ") +
                                 d.code(QStringLiteral("M.girandeh")) + QStringLiteral(", M.no_amal"),
                             with_company(c)));
    return out;
}

// Shares its name with the struct garment::outside_filters, which the include of
// tolid_cloth_mozd.h brings in. Inside this namespace the plain name finds this function; the
// struct needs its full name.
std::vector<ui::filter_spec> outside_filters() {
    std::vector<ui::filter_spec> f{dates()};
    add_batch_filters(f);
    f.push_back(product_filter(QStringLiteral("tolid_cloth_mozd")));
    // The numbers 100 and 101 equal operations_list and recipients_list, so these boxes offer the
    // same lists as the entry window.
    f.push_back(lookup_filter("mno_amal", "نوع عمل", 100));
    // back() is the filter just pushed, so this line must directly follow its push_back.
    f.back().typing = false;
    f.push_back(lookup_filter("mgirandeh", "گيرنده", 101));
    f.back().typing = false;
    f.push_back(lookup_filter("mcolor", "رنگ", 85));
    f.push_back(lookup_filter("msize", "سايز", 90));
    // The last four are the operation, recipient, colour and size boxes; the 4 must change if a
    // lookup is added or removed here.
    for (std::size_t i = f.size() - 4; i < f.size(); ++i)
        f[i].read_at_drop = false;
    return f;
}

// A label that completes the row of totals and never shows a figure.
ui::total_spec blank_total(const char* field, const char* label) {
    // The replaced value function ignores the rows it is given, so the text stays empty whatever
    // the fee column holds.
    ui::total_spec t = total(field, label, QString());
    t.value = [](const db::row_set&) { return QString(); };
    return t;
}

std::vector<ui::grid_spec> outside_grids() {
    // This column and the next are shared between grids. The third tab takes no_amal from here but
    // spells out its own girandeh, with another heading and a greater width.
    const ui::result_column girandeh{QStringLiteral("girandeh"), QStringLiteral("گيرنده"), 1600};
    const ui::result_column no_amal{QStringLiteral("no_amal"), QStringLiteral("نوع عمل"), 1400};
    std::vector<ui::grid_spec> g{
        grid("SSDBGrid1", 0,
             {{QStringLiteral("amount"), QStringLiteral("مبلغ نهايي"), 1300},
              {QStringLiteral("fee"), QStringLiteral("في "), 1100},
              {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
              {QStringLiteral("size"), QStringLiteral("سايز"), 800},
              {QStringLiteral("color"), QStringLiteral("رنگ"), 900},
              no_amal,
              girandeh,
              {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
              {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
              {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
              {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
             {total("amount", "amount1", whole_format), blank_total("fee", "fee1"),
              total("quantity", "quantity1", whole_format)},
             {QStringLiteral("amount"), QStringLiteral("fee"), QStringLiteral("quantity")}),
        grid("SSDBGrid2", 1,
             {{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
              {QStringLiteral("size"), QStringLiteral("سايز"), 800},
              {QStringLiteral("color"), QStringLiteral("رنگ"), 900},
              no_amal,
              girandeh,
              {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
              {QStringLiteral("part"), QStringLiteral("كد محصول"), 1400}},
             {total("quantity", "quantity2", whole_format)}, {QStringLiteral("quantity")}),
        grid("SSDBGrid3", 2,
             {{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500},
              {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200},
              no_amal,
              {QStringLiteral("girandeh"), QStringLiteral("نام گيرنده"), 2200}},
             {total("amount", "amount3", whole_format), total("quantity", "quantity3", whole_format)},
             {QStringLiteral("amount"), QStringLiteral("quantity")})};
    // Taken by reference, so the changes stay in the grids returned. A field listed in blank_zero
    // gets its whole-number format here and needs none of its own above.
    for (ui::grid_spec& s : g) {
        s.trimmed << QStringLiteral("girandeh") << QStringLiteral("no_amal");
        for (const QString& field : s.blank_zero)
            s.formats[field] = whole_format;
    }
    return g;
}

}  // namespace

ui::report_declaration accessories_declaration() {
    return result_window(QStringLiteral("tolid_cloth_malzom_list"), QStringLiteral("گزارش مصرف ملزومات"),
                         accessories_filters(), QStringLiteral("tolid_cloth_malzom"), {accessories_grid()}, accessories_rows);
}

ui::report_declaration outside_declaration() {
    ui::report_declaration d =
        result_window(QStringLiteral("tolid_cloth_mozd_list"), QStringLiteral("گزارش كارمزدي بيرون & توليد "),
                      outside_filters(), QStringLiteral("tolid_cloth_mozd"), outside_grids(), outside_rows);
    // The captions are matched by position to tabs 0, 1 and 2 of outside_grids.
    d.tabs = {QStringLiteral("ريز عملكرد"), QStringLiteral("گزارش محصول"), QStringLiteral("گزارش دستمزد")};
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"), garment::open_outside_sheet}};
    return d;
}

}  // namespace garment::results

namespace garment {

// Only the first tab's rows have a serial, since the other two group many sheets into one row.
// When row_serial gives no number, nothing is opened.
void open_outside_sheet(ui::report_form& form) {
    // The first tab's current line, whichever tab is in front.
    if (const std::optional<qint64> serial = unit_report_kit::row_serial(form, 0))
        show_mozd_sheet(*serial);
}

}  // namespace garment
