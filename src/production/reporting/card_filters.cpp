/*
 * Builds the pieces that reports on production cards are put together from: the filter panel, the
 * SQL condition its boxes turn into, the shared FROM clause, the result columns and the opening of
 * a card from a grid row. The panel gives the boxes their names and card_condition reads them back
 * by the same names; card_listing then joins columns, FROM clause and condition into one query.
 * Parameters are bound by position, so SQL text and values must grow in the same order. The
 * estimate list is assembled from these pieces and adjusts the panel for its own window.
 */
#include "production/reporting/card_filters.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/report_frame_data.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QLineEdit>

namespace production_reports {

namespace {

// Read at each call, so a list source uses the company that is active when the list is loaded, not
// when the panel was built.
int company() { return startup::login_state().active_company; }

QStringList part_headings() { return {QStringLiteral("كد كالا"), QStringLiteral("نام كالا")}; }

// The parts a filter list offers. For the estimate these are the active parts flagged as material
// or product; for the other reports they are the parts that occur in a formula, active or not, so
// cards of a retired part can still be found. The lambda copies both arguments because it runs
// after this function has returned.
ui::list_source parts(card_lists lists, bool materials) {
    return [lists, materials](db::connection& conn) {
        if (lists == card_lists::estimate)
            return conn.query(QStringLiteral("SELECT number, name FROM stock_part WHERE company = ? AND active = 1 "
                                             "AND ") +
                                  (materials ? QStringLiteral("active_mavad = 1") : QStringLiteral("active_product = 1")) +
                                  QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("number")),
                              {company()});
        const QString used = materials ? QStringLiteral("SELECT m.part FROM tolid_product_mavad m WHERE m.company = ?")
                                       : QStringLiteral("SELECT h.part FROM tolid_product h WHERE h.company = ?");
        // The subquery brings a second placeholder, hence the company twice. Materials are listed
        // by code, products by name.
        return conn.query(QStringLiteral("SELECT number, name FROM stock_part WHERE company = ? AND number IN (") + used +
                              QStringLiteral(") ORDER BY ") +
                              conn.sql().code(materials ? QStringLiteral("number") : QStringLiteral("name")),
                          {company(), company()});
    };
}

ui::list_source centres(card_lists lists) {
    return [lists](db::connection& conn) {
        QString sql = QStringLiteral("SELECT center_code, center_name FROM center WHERE company = ?");
        QVariantList values{company()};
        // Outside the estimate only centres on list 3 of center_list_tolid are offered. The clause
        // and its value are added together, so placeholders and values stay equal in number.
        if (lists != card_lists::estimate) {
            sql += QStringLiteral(" AND center_code IN (SELECT l.center FROM center_list_tolid l WHERE l.company = ? "
                                  "AND l.no = 3)");
            values << company();
        }
        return conn.query(sql + QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("center_name")), values);
    };
}

ui::list_source contracts(card_lists lists) {
    return [lists](db::connection& conn) {
        // Each part of the name is coalesced because a single NULL would otherwise make the whole
        // joined name NULL.
        const QString name = conn.sql().concat(
            {QStringLiteral("trim(coalesce(p.family, ''))"), QStringLiteral("' '"), QStringLiteral("trim(coalesce(p.name, ''))"),
             QStringLiteral("' '"), QStringLiteral("trim(coalesce(p.laghab, ''))")});
        // The WHERE clause turns the cross join into an inner one, so a contract whose person is
        // not in file_person is not offered. The deviation report offers contracts of one kind,
        // the others those of another. The filter takes column 3, the contract number, as its key,
        // so the order of the selected columns matters.
        return conn.query(
            QStringLiteral("SELECT g.mozoh, ") + name +
                // The contracts lead: see contract_rows of the cartable's requests.
                QStringLiteral(" AS person_name, g.date, g.number, g.person, g.no FROM gharar_sanad g "
                               "CROSS JOIN file_person p WHERE p.serial = g.person AND p.company = g.company "
                               "AND g.company = ? AND trim(g.no) = ? ORDER BY ") +
                conn.sql().code(QStringLiteral("g.number")),
            {company(), lists == card_lists::deviation ? QStringLiteral("فروش") : QStringLiteral("توليد")});
    };
}

// The serial comes third because the panel takes column 2 as the key, which is what a card's
// machine field holds.
db::row_set machines(db::connection& conn) {
    return conn.query(QStringLiteral("SELECT name, number, serial FROM tolid_machine WHERE company = ? ORDER BY ") +
                          conn.sql().code(QStringLiteral("name")),
                      {company()});
}

db::row_set projects(db::connection& conn) {
    return conn.query(QStringLiteral("SELECT projeh_code, projeh_name FROM projeh WHERE company = ? ORDER BY ") +
                          conn.sql().code(QStringLiteral("projeh_name")),
                      {company()});
}

ui::filter_spec with_button(ui::filter_spec f, const QString& button) {
    f.copy_button = button;
    return f;
}

// A number pair's bounds: a whole number as typed or, with `rounded`, any
// number rounded half away from zero; a bound that is no such number lists
// no card.
void add_whole_range(ui::condition& c, const QString& column, const ui::report_filters& f, const QString& box_column,
                     bool rounded) {
    // Each bound stands alone, so one filled box gives a range open at the other end. For column
    // "tolid" the boxes are mtolid1 and mtolid2.
    for (const auto& [suffix, op] : {std::pair{QStringLiteral("1"), QStringLiteral(" >= ?")},
                                     std::pair{QStringLiteral("2"), QStringLiteral(" <= ?")}}) {
        const QString box = QStringLiteral("m") + box_column + suffix;
        if (!f.filled(box))
            continue;
        const std::optional<db::decimal> n = db::decimal::parse(f.number(box));
        // Typing 12.5 as a lower bound gives "c.quantity >= 13" where rounding is allowed, but the
        // condition that matches nothing for the card number. 12.0 equals its rounded value and is
        // taken as 12 in both cases.
        if (n && (rounded || n->rounded(0) == *n))
            c.add(column + op, {n->rounded(0).to_int64()});
        else
            c.add(QStringLiteral("1 = 0"));
    }
}

// The card number, quantity and waste boxes take five figures until first
// entered and six from then on.
ui::filter_spec short_number_pair(const QString& column, const QString& label, const QString& button) {
    ui::filter_spec f = with_button(ui::number_pair(column, label), button);
    f.max_length = 5;
    f.reformat = [](QLineEdit* box, bool focused) {
        if (focused)
            box->setMaxLength(6);
    };
    return f;
}

// The unit-cost boxes: plain figures while typed, grouped once left.
ui::filter_spec cost_number_pair(const QString& column, const QString& label, const QString& button) {
    ui::filter_spec f = with_button(ui::number_pair(column, label), button);
    f.max_length = 11;
    f.reformat = ui::whole_figures(9, 11);
    return f;
}

}  // namespace

// The buttons in b go, in order, to card number, quantity, waste, production dates, expiry dates
// and unit cost; the list and text filters take none. A box renamed here must be renamed in
// card_condition as well. The two numbers of a list filter are column positions in its source's
// rows, the first being the key compared with the card, so they depend on the order of each
// SELECT.
std::vector<ui::filter_spec> card_filter_panel(card_lists lists, const copy_buttons& b, const date_boxes& dates) {
    const QStringList store_headings{QStringLiteral("نام انبار"), QStringLiteral("كد انبار")};
    return {
        short_number_pair(QStringLiteral("tolid"), QStringLiteral("برگه توليد"), b[0]),
        short_number_pair(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), b[1]),
        short_number_pair(QStringLiteral("pert"), QStringLiteral("پرت توليد"), b[2]),
        ui::date_range(dates.from, dates.to, b[3]),
        ui::date_pair(QStringLiteral("mexpire_date1"), QStringLiteral("mexpire_date2"), QStringLiteral("تاريخ اعتبار"),
                      b[4]),
        cost_number_pair(QStringLiteral("tamam"), QStringLiteral("في توليد"), b[5]),
        ui::list_filter(QStringLiteral("part_list"), QStringLiteral("نام محصول"), parts(lists, false), 0, 1,
                        part_headings()),
        ui::list_filter(QStringLiteral("part_mavad_list"), QStringLiteral("نام مواد"), parts(lists, true), 0, 1,
                        part_headings()),
        ui::list_filter(QStringLiteral("stock_list"), QStringLiteral("انبار محصول"), store_list, 1, 0, store_headings),
        ui::list_filter(QStringLiteral("stock_pert_list"), QStringLiteral("انبار پرت توليد"), store_list, 1, 0,
                        store_headings),
        ui::list_filter(QStringLiteral("center_list"), QStringLiteral("مركز توليد"), centres(lists), 0, 1,
                        {QStringLiteral("مركز"), QStringLiteral("نام")}),
        ui::list_filter(QStringLiteral("projeh_list"), QStringLiteral("پروژه"), projects, 0, 1,
                        {QStringLiteral("پروژه"), QStringLiteral("نام")}),
        ui::list_filter(QStringLiteral("gharar_list"), QStringLiteral("ش قرارداد"), contracts(lists), 3, 3,
                        {QStringLiteral("موضوع"), QStringLiteral("نام طرف قرارداد"), QStringLiteral("تاريخ"),
                         QStringLiteral("شماره قرارداد")}),
        ui::list_filter(QStringLiteral("machine_list"), QStringLiteral("نام دستگاه"), machines, 2, 0,
                        {QStringLiteral("نام ماشين"), QStringLiteral("سريال ماشين "), QStringLiteral("serial")}),
        ui::text_filter(QStringLiteral("mlot_number"), QStringLiteral("سري ساخت")),
    };
}

// Turns the filled boxes into conditions on the card alias c. The same date_boxes must be given
// here as to card_filter_panel, or the date texts are read from other boxes. The company is bound
// here only for the material subquery; restricting the cards to a company is left to the
// surrounding query.
ui::condition card_condition(const ui::report_filters& f, int company, const date_boxes& dates,
                             const QString& material_line) {
    ui::condition c;
    // Only final cards that are not marked batel are reported. The date range includes both its
    // ends, and this condition is added whatever the boxes hold, so the WHERE text is never empty.
    c.add(QStringLiteral("c.final = 1 AND c.batel = 0 AND c.date BETWEEN ? AND ?"),
          {f.text(dates.from), f.text(dates.to)});
    // The last argument decides how fractions are treated: quantity and unit cost are rounded,
    // while a fractional card number or waste bound lists nothing.
    add_whole_range(c, QStringLiteral("c.tolid"), f, QStringLiteral("tolid"), false);
    add_whole_range(c, QStringLiteral("c.quantity"), f, QStringLiteral("quantity"), true);
    add_whole_range(c, QStringLiteral("c.pert"), f, QStringLiteral("pert"), false);
    c.add_date_bounds(QStringLiteral("c.expire_date"), f, QStringLiteral("mexpire_date1"),
                      QStringLiteral("mexpire_date2"));
    add_whole_range(c, QStringLiteral("c.tamam"), f, QStringLiteral("tamam"), true);
    c.add_key(QStringLiteral("c.part"), f, QStringLiteral("part_list"));
    const QVariant material = f.key(QStringLiteral("part_mavad_list"));
    // A query with one row per material line passes that line's part column, so only the lines of
    // the chosen material remain. Without it the query has one row per card, and EXISTS tests the
    // card's materials: a card using the material on two lines is still listed once, where a join
    // would list it twice.
    if (!material.isNull() && !material_line.isEmpty())
        c.add(material_line + QStringLiteral(" = ?"), {material});
    else if (!material.isNull())
        c.add(QStringLiteral("EXISTS (SELECT 1 FROM tolid_generate_mavad x WHERE x.serial = c.serial "
                             "AND x.company = ? AND x.part = ?)"),
              {company, material});
    c.add_key(QStringLiteral("c.stock"), f, QStringLiteral("stock_list"));
    c.add_key(QStringLiteral("c.stock_pert"), f, QStringLiteral("stock_pert_list"));
    c.add_key(QStringLiteral("c.center"), f, QStringLiteral("center_list"));
    c.add_key(QStringLiteral("c.projeh"), f, QStringLiteral("projeh_list"));
    c.add_key(QStringLiteral("c.gharar"), f, QStringLiteral("gharar_list"));
    c.add_key(QStringLiteral("c.machine"), f, QStringLiteral("machine_list"));
    c.add_text(QStringLiteral("c.lot_number"), f, QStringLiteral("mlot_number"));
    return c;
}

// The text ends in AND, so a condition has to follow directly. Its single placeholder is the
// company and comes before those of the condition. The inner joins leave out cards whose part or
// store has no record, and the EXISTS leaves out cards without a material line. Callers select
// through the aliases c, p and s.
QString card_rows_from() {
    return QStringLiteral(
        " FROM tolid_generate c "
        "JOIN stock_part p ON p.number = c.part AND p.company = c.company "
        "JOIN stock_stock s ON s.serial = c.stock AND s.company = c.company "
        "WHERE c.company = ? AND EXISTS (SELECT 1 FROM tolid_generate_mavad m WHERE m.serial = c.serial "
        "AND m.company = c.company) AND ");
}

void open_current_card(ui::report_form& form) { open_row_card(form, QStringLiteral("tolid")); }

// Opens the production card whose number stands in the given field of the grid's acting row.
// Without such a row, column or number it returns before touching the shared state, so an earlier
// tolid_to_show stays as it was.
void open_row_card(ui::report_form& form, const QString& field, int grid) {
    ui::item_grid* g = form.grid(grid);
    const int row = g->acting_row();
    const int column = g->column_of(field);
    // A summary row names no card.
    if (row < 0 || column < 0 || g->cell(row, column).trimmed().isEmpty())
        return;
    // Set before the window is shown, since show_form gets only the form's name and the card
    // number travels through this shared state.
    startup::to_show().tolid_to_show = g->cell(row, column).toDouble();
    startup::show_form(QStringLiteral("tolid_generate"));
}

// A starting point with a date range as its only filter; the caller still has to add the grids and
// the compute function.
ui::report_declaration card_range_report(const QString& name, const QString& caption) {
    ui::report_declaration d;
    d.name = name;
    d.caption = caption;
    d.filters = {ui::date_range()};
    d.default_dates = card_dates;
    return d;
}

// The fields are the aliases that card_listing selects. Their order matters too: the estimate list
// inserts columns by position, right after the product store.
std::vector<ui::result_column> card_columns() {
    return {{QStringLiteral("tolid"), QStringLiteral("برگه"), 800},
            {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
            {QStringLiteral("part"), QStringLiteral("کد محصول"), 1500},
            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
            {QStringLiteral("stock_name"), QStringLiteral("انبار محصول"), 1800},
            {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1200},
            {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1500}};
}

// The extra card columns, all hidden or all shown according to the flag. The fields match the
// aliases of card_detail_select, so the two must be changed together.
std::vector<ui::result_column> card_detail_columns(bool hidden) {
    return {{QStringLiteral("projeh"), QStringLiteral("پروژه"), 900, hidden},
            {QStringLiteral("projeh_name"), QStringLiteral("نام پروژه"), 1800, hidden},
            {QStringLiteral("expire_date"), QStringLiteral("تاريخ اعتبار"), 1100, hidden},
            {QStringLiteral("lot_number"), QStringLiteral("سري ساخت"), 1200, hidden},
            {QStringLiteral("machine_number"), QStringLiteral("سريال ماشين"), 1200, hidden},
            {QStringLiteral("machine_name"), QStringLiteral("نام ماشين"), 1800, hidden},
            {QStringLiteral("gharar"), QStringLiteral("شماره قرارداد"), 1200, hidden},
            {QStringLiteral("center"), QStringLiteral("مركز"), 900, hidden},
            {QStringLiteral("center_name"), QStringLiteral("نام مركز"), 1800, hidden}};
}

// Names are fetched by subqueries rather than joins, so a card without a project, machine or
// centre keeps its row and shows an empty text. max makes each subquery yield one value even where
// a code has several records, so no card is repeated. The text has no comma at either end.
QString card_detail_select() {
    return QStringLiteral(
        "c.projeh, "
        "coalesce((SELECT max(j.projeh_name) FROM projeh j WHERE j.projeh_code = c.projeh AND j.company = c.company), "
        "'') AS projeh_name, c.expire_date, c.lot_number, "
        "coalesce((SELECT max(m.number) FROM tolid_machine m WHERE m.serial = c.machine AND m.company = c.company), "
        "'') AS machine_number, "
        "coalesce((SELECT max(m.name) FROM tolid_machine m WHERE m.serial = c.machine AND m.company = c.company), "
        "'') AS machine_name, c.gharar, c.center, "
        "coalesce((SELECT max(e.center_name) FROM center e WHERE e.center_code = c.center AND e.company = c.company), "
        "'') AS center_name");
}

// Lists one row per card, in card number order. The text in more stands between a comma and FROM,
// so it must not be empty or end in a comma. It must not hold placeholders either: it precedes the
// company's placeholder in the SQL, while the values begin with the company.
ui::report_results card_listing(const ui::report_filters& f, db::connection& conn, const QString& more,
                                const date_boxes& dates) {
    const int co = company();
    const ui::condition c = card_condition(f, co, dates);
    QVariantList values{co};
    values += c.params();
    return ui::report_results{conn.query(
        QStringLiteral("SELECT c.tolid, c.date, c.part, p.name AS part_name, s.name AS stock_name, c.quantity, "
                       "c.tamam, ") +
            more + card_rows_from() + c.where() + QStringLiteral(" ORDER BY c.tolid"),
        values)};
}

}  // namespace production_reports

namespace production_reports {

// Declares the list that compares each card's unit cost with its estimated one. It starts from the
// common panel and columns, then changes the boxes that differ and adds the estimate's columns,
// totals and formats.
ui::report_declaration estimate_list_declaration() {
    ui::report_declaration d;
    d.name = QStringLiteral("tolid_calc_virtual");
    d.filters = card_filter_panel(card_lists::estimate,
                                  {QStringLiteral("SSCommand7"), QStringLiteral("SSCommand5"), QStringLiteral("SSCommand4"),
                                   QStringLiteral("SSCommand6"), QStringLiteral("SSCommand3"), QStringLiteral("SSCommand1")});
    // The production dates are the estimate's month: the reset gives them
    // the month chosen on the entry tab, or leaves them as they stand. The
    // card number, waste and unit cost take six, six and ten characters as
    // typed; the quantity nine figures while typed and twelve, grouped, once
    // left.
    for (ui::filter_spec& f : d.filters) {
        // A pair is recognised by the name of its first box, so these names must follow any change
        // in card_filter_panel. An empty reformat drops the handler the panel installed, which
        // would otherwise go on setting its own length or grouping.
        if (f.name == QLatin1String("MDATE1")) {
            f.kept_by_clear = true;
        } else if (f.name == QLatin1String("mtolid1") || f.name == QLatin1String("mpert1")) {
            f.max_length = 6;
            f.reformat = {};
        } else if (f.name == QLatin1String("mquantity1")) {
            f.max_length = 12;
            f.reformat = ui::whole_figures(9, 12);
        } else if (f.name == QLatin1String("mtamam1")) {
            f.max_length = 10;
            f.reformat = {};
        }
    }
    d.clear_button = true;
    d.clear_keeps_totals = true;
    ui::grid_spec g;
    g.name = QStringLiteral("SSDBGrid5");
    g.columns = card_columns();
    // The optional columns stand between the product store and the quantity;
    // the window shows them through its check boxes.
    const std::vector<ui::result_column> detail = card_detail_columns(false);
    // Position 5 is the place after tolid, date, part, part_name and stock_name. The nine inserted
    // columns move quantity from position 5 to 14. A column added to card_columns ahead of
    // quantity means adjusting the 5.
    g.columns.insert(g.columns.begin() + 5, detail.begin(), detail.end());
    g.columns.push_back({QStringLiteral("tamam_virtual"), QStringLiteral("قيمت تمام شده مجازي"), 1500});
    g.columns.push_back({QStringLiteral("percent1"), QStringLiteral("درصد اختلاف"), 1000});
    g.columns.push_back({QStringLiteral("tamam_r_virtual"), QStringLiteral("tamam_r_virtual"), 1500});
    g.totals = {{QStringLiteral("tamam"), QStringLiteral("sum_tamam"), QStringLiteral("###,##0.0##")},
                {QStringLiteral("tamam_virtual"), QStringLiteral("sum_tamam_virtual"), QStringLiteral("###,##0.0##")}};
    g.formats = {{QStringLiteral("percent1"), QStringLiteral("#0.0##")},
                 {QStringLiteral("tamam_virtual"), QStringLiteral("###,###.######")},
                 {QStringLiteral("tamam"), QStringLiteral("###,###.######")},
                 {QStringLiteral("quantity"), QStringLiteral("###,##0.0")}};
    d.grids = {g};
    d.compute = [](const ui::report_filters& f, db::connection& conn) {
        // percent1 is how far the actual cost lies below the estimate: 80 against 100 gives 20,
        // and 120 against 100 gives -20. A zero estimate gives 0 instead of a division by zero,
        // and the factor 100.0 keeps the division from being done in whole numbers.
        return card_listing(f, conn,
                            QStringLiteral("c.tamam_virtual, CASE WHEN c.tamam_virtual = 0 THEN 0 ELSE "
                                           "round(100 - c.tamam * 100.0 / c.tamam_virtual, 3) END AS percent1, "
                                           "c.tamam_r_virtual, ") +
                                card_detail_select());
    };
    return d;
}

// The optional columns in groups that are shown or hidden together, each with the width it takes.
// The fields are those of card_detail_columns, each in exactly one group, but the widths differ:
// projeh is 600 here and 900 there. The list is built once, so the reference stays valid.
const std::vector<column_group>& estimate_column_groups() {
    static const std::vector<column_group> groups{
        {QStringLiteral("gharar"), QStringLiteral("قرارداد"), {{QStringLiteral("gharar"), 2000}}},
        {QStringLiteral("center"),
         QStringLiteral("مركز توليد"),
         {{QStringLiteral("center"), 600}, {QStringLiteral("center_name"), 3000}}},
        {QStringLiteral("machine"),
         QStringLiteral("دستگاه"),
         {{QStringLiteral("machine_number"), 2000}, {QStringLiteral("machine_name"), 3000}}},
        {QStringLiteral("lot_number"), QStringLiteral("سري ساخت"), {{QStringLiteral("lot_number"), 2000}}},
        {QStringLiteral("expire_date"), QStringLiteral("تاريخ اعتبار"), {{QStringLiteral("expire_date"), 1000}}},
        {QStringLiteral("projeh"),
         QStringLiteral("پروژه كاري "),
         {{QStringLiteral("projeh"), 600}, {QStringLiteral("projeh_name"), 3000}}},
    };
    return groups;
}

// Works out the percentage for the totals by the same formula as percent1, from the two sums and
// not as an average of the rows. An actual total of "900" and an estimate of "1,200" give 100 -
// 900 * 100 / 1200 = 25, written with up to three decimals.
QString estimate_percent_text(const QString& actual_total, const QString& estimate_total) {
    // Grouping commas are removed before parsing. The text is taken by value because remove
    // changes it in place. A text that is no number counts as zero, so an unreadable estimate ends
    // in "0" below.
    const auto clean = [](QString t) { return db::decimal::parse(t.remove(QLatin1Char(','))).value_or(db::decimal()); };
    const db::decimal a = clean(actual_total), e = clean(estimate_total);
    if (e.is_zero())
        return QStringLiteral("0");
    return (db::decimal(100) - a * db::decimal(100) / e).to_string(3);
}

}  // namespace production_reports
