/*
 * Declares the wage window and computes its rows in a single statement. wage_filters() names the
 * boxes, and wage_rows() reads them back under the same names. terms_union() turns the pay sources
 * into rows of one shape, which are summed per worker, joined to the worker's name and narrowed by
 * the filters. The column names of that result tie the statement to wage_grid() and to the print
 * layout, so a renamed column has to change in all three.
 */
#include "garment/results/result_parts.h"

#include "garment/unit_reports/unit_report_kit.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "startup/login_state.h"

namespace garment::results {

namespace {

using namespace unit_report_kit;

// This text and the next are compared with the `menus` column of tolid_cloth_menus, so they must
// equal the stored text exactly. A row with any other text counts under other additions or other
// deductions.
const QString fixed_wage = QStringLiteral("دستمزد ثابت");
const QString advance = QStringLiteral("مساعده");

// The unit choices and the sheet table whose workers each keeps; the empty
// entry keeps everybody. Dyeing keeps the workers of the dyeing sheets.
struct unit_choice {
    // Both the entry shown in the choice box and the text wage_rows() compares the choice with.
    const char* text;
    // Goes into the SQL text as it stands, so it must be a table with `person` and `company`
    // columns.
    const char* table;
};
// Cutting and dyeing are here but not among the paying stages: cutting money is worked out from a
// fee and a quantity, and the dyeing sheets add no money to the wage.
const unit_choice units[] = {{"برشكاري", "tolid_cloth_boresh_person"}, {"دوخت", "tolid_cloth_dokht"},
                             {"رنگ", "tolid_cloth_color"},            {"شستشو", "tolid_cloth_wash"},
                             {"كنترل", "tolid_cloth_qc"},             {"اتو و بخار", "tolid_cloth_oto"},
                             {"بسته بندي", "tolid_cloth_box"}};

// The stage tables whose lines pay their money to their worker.
const char* const paying_stages[] = {"tolid_cloth_dokht", "tolid_cloth_oto", "tolid_cloth_wash", "tolid_cloth_qc",
                                     "tolid_cloth_box"};

// Each worker's terms over the range: the production money of the sheets,
// the fixed wage, other additions, advances and other deductions, and all
// additions and all deductions. Every source row is one row of the union;
// void rows and rows outside the range never enter.
QString terms_union(QVariantList& values, const QString& from, const QString& to) {
    // Serves the sources read from a single table. The cutting source joins two and spells out the
    // same tests with the prefix B.
    const QString range = QStringLiteral(" AND batel = 0 AND date >= ? AND date <= ?");
    QStringList parts;
    // The first SELECT names the columns of the whole union; those after it match by position, so
    // each must give eight values in this order. Every worker on a cutting sheet earns his fee
    // times the sheet's full quantity: a fee of 50 on 120 pieces gives 6000.
    parts << QStringLiteral("SELECT K.person, K.fee * B.quantity AS work, 0 AS hogog, 0 AS adding, 0 AS mos, 0 AS menus, "
                            "0 AS added, 0 AS deducted FROM tolid_cloth_boresh_person K JOIN tolid_cloth_boresh B ON "
                            "B.company = K.company AND B.serial = K.serial WHERE B.company = ? AND B.batel = 0 AND "
                            "B.date >= ? AND B.date <= ?");
    // The placeholders are filled by position, so values are appended in the order their question
    // marks appear in the text.
    values << company() << from << to;
    for (const char* table : paying_stages) {
        parts << QStringLiteral("SELECT person, money, 0, 0, 0, 0, 0, 0 FROM ") + QString::fromLatin1(table) +
                     QStringLiteral(" WHERE company = ?") + range;
        values << company() << from << to;
    }
    // Each row lands in one detail column and again in `added` or `deducted`. A fixed wage of 500
    // gives hogog 500 and added 500; an advance of 200 gives mos 200 and deducted 200.
    parts << QStringLiteral("SELECT person, 0, "
                            "CASE WHEN adding = 1 AND menus = ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 1 AND menus <> ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 0 AND menus = ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 0 AND menus <> ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 1 THEN money ELSE 0 END, "
                            "CASE WHEN adding = 0 THEN money ELSE 0 END "
                            "FROM tolid_cloth_menus WHERE company = ?") +
                 range;
    // The four texts come first because the CASE branches stand before the WHERE clause.
    values << fixed_wage << fixed_wage << advance << advance << company() << from << to;
    // UNION ALL keeps equal rows; a plain UNION would merge two equal payments to one worker and
    // lose money.
    return parts.join(QStringLiteral(" UNION ALL "));
}

ui::report_results wage_rows(const ui::report_filters& f, db::connection& conn) {
    const db::dialect& d = conn.sql();
    QVariantList values;
    // The values of the union go in first, as its text stands before the WHERE clause in the final
    // statement.
    const QString terms = terms_union(values, f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2")));
    ui::condition c;
    c.add(QStringLiteral("N.company = ?"), {company()});
    // A worker is listed when the range moved any of the three sums.
    c.add(QStringLiteral("(W.work <> 0 OR W.added <> 0 OR W.deducted <> 0)"));
    c.add_key(QStringLiteral("N.person"), f, QStringLiteral("list_person"));
    // Codes compare as text, by code point on both back ends.
    if (f.filled(QStringLiteral("person1")))
        c.add(d.code(QStringLiteral("N.person")) + QStringLiteral(" >= ?"), {f.text(QStringLiteral("person1")).trimmed()});
    if (f.filled(QStringLiteral("person2")))
        c.add(d.code(QStringLiteral("N.person")) + QStringLiteral(" <= ?"), {f.text(QStringLiteral("person2")).trimmed()});
    const QString unit = f.text(QStringLiteral("vahead")).trimmed();
    // The empty choice matches no unit and adds no condition. The subquery tests neither dates nor
    // void sheets: one line of the worker in that unit's table is enough, and his sums still cover
    // all his work, not just that unit's.
    for (const unit_choice& u : units)
        if (unit == QString::fromUtf8(u.text))
            c.add(QStringLiteral("N.person IN (SELECT person FROM ") + QString::fromLatin1(u.table) +
                      QStringLiteral(" WHERE company = ?)"),
                  {company()});
    // Follows the last c.add(), so that every bound filter value is included and comes after those
    // of the union.
    values += c.params();
    const QString name = d.concat({QStringLiteral("coalesce(N.family, '')"), QStringLiteral("' '"),
                                   QStringLiteral("coalesce(N.name, '')")});
    // One row set for the window's one grid. The net pay is work plus all additions less all
    // deductions: 6000 + 500 - 200 = 6300. The inner join leaves out workers with no source row in
    // the range.
    return {conn.query(
        QStringLiteral("SELECT N.person, ") + name +
            QStringLiteral(" AS person_name, W.work AS sum, W.hogog, W.adding, W.mos, W.menus, "
                           "W.work + W.added - W.deducted AS sum_sum FROM person_person N JOIN (SELECT person, "
                           "sum(work) AS work, sum(hogog) AS hogog, sum(adding) AS adding, sum(mos) AS mos, "
                           "sum(menus) AS menus, sum(added) AS added, sum(deducted) AS deducted FROM (") +
            terms +
            QStringLiteral(") U GROUP BY person) W ON W.person = N.person WHERE ") + c.where() +
            // Two rows of one worker with one name are one row.
            QStringLiteral(" GROUP BY N.person, N.family, N.name, W.work, W.hogog, W.adding, W.mos, W.menus, W.added, "
                           "W.deducted ORDER BY ") +
            d.code(QStringLiteral("N.person")) + QStringLiteral(", N.family, N.name"),
        values)};
}

// A picked month of the fiscal year: its 1st to its 31st (months 1 to 6) or
// its 30th (months 7 to 12).
std::optional<std::pair<QString, QString>> month_of_year(int month, const QString&, const QString&, db::connection&) {
    // The month is padded to two digits because dates are compared as text: month 7 gives "/07/",
    // which sorts before "/10/".
    const QString start = startup::login_state().fiscal_year + QStringLiteral("/%1/").arg(month, 2, 10, QLatin1Char('0'));
    // A twelfth month of 29 days still ends at 30; as an upper bound this takes in no further day.
    return std::pair(start + QStringLiteral("01"), start + QString::number(calendar::month_filter_last_day(month)));
}

std::vector<ui::filter_spec> wage_filters() {
    std::vector<ui::filter_spec> f{dates()};
    ui::filter_spec month = ui::month_picker(month_of_year, false);
    month.label = QStringLiteral("ماه عمل");
    // The first month, in step with the default dates wage_declaration() sets; change both
    // together.
    month.preset = calendar::month_name(1);
    f.push_back(month);
    // Starts with an empty entry, the choice that keeps every unit.
    QStringList choices{QString()};
    for (const unit_choice& u : units)
        choices << QString::fromUtf8(u.text);
    f.push_back(ui::choice_filter(QStringLiteral("vahead"), QStringLiteral("واحد"), choices));
    ui::filter_spec codes = ui::text_pair(QStringLiteral("person1"), QStringLiteral("person2"), QStringLiteral("كد پرسنل از"),
                                          QStringLiteral("SSCommand5"), 20);
    f.push_back(codes);
    // The main window's cached person list, read again when its stamp moved.
    f.push_back(ui::list_filter(QStringLiteral("list_person"), QStringLiteral("نام پرسنل"),
                                [](db::connection& c) { return main_window::current_list(c, QStringLiteral("list_person")); }, 1, 0,
                                {QStringLiteral("نام پرسنل"), QStringLiteral("كد پرسنل")}));
    return f;
}

ui::grid_spec wage_grid() {
    // Used twice: passed to grid() and walked below to give each money column its format.
    const QStringList amounts{QStringLiteral("sum_sum"), QStringLiteral("menus"), QStringLiteral("mos"),
                              QStringLiteral("adding"), QStringLiteral("hogog"), QStringLiteral("sum")};
    // The columns come in the reverse of the print layout's order, which begins with the worker's
    // code.
    ui::grid_spec g = grid("SSDBGrid1", -1,
                           {{QStringLiteral("sum_sum"), QStringLiteral("جمع نهايي"), 1300},
                            {QStringLiteral("menus"), QStringLiteral("ساير كسور"), 1200},
                            {QStringLiteral("mos"), QStringLiteral("مساعده"), 1200},
                            {QStringLiteral("adding"), QStringLiteral("ساير اضافات"), 1200},
                            {QStringLiteral("hogog"), QStringLiteral("دستمزد ثابت"), 1200},
                            {QStringLiteral("sum"), QStringLiteral("كاركرد ماه"), 1300},
                            {QStringLiteral("person_name"), QStringLiteral("نام پرسنل"), 2600},
                            {QStringLiteral("person"), QStringLiteral("كد پرسنل"), 1200}},
                           {total("sum_sum", "sum1", whole_format), total("menus", "kosor1", whole_format),
                            total("mos", "mos1", whole_format), total("adding", "add1", whole_format),
                            total("hogog", "mah1", whole_format), total("sum", "car1", whole_format)},
                           amounts);
    for (const QString& field : amounts)
        g.formats[field] = whole_format;
    return g;
}

}  // namespace

ui::report_declaration wage_declaration() {
    // The empty table name makes result_window() leave the default dates unset.
    ui::report_declaration d = result_window(QStringLiteral("tolid_cloth_person_list"), QStringLiteral("گزارش دستمزد & توليد "),
                                             wage_filters(), QString(), {wage_grid()}, wage_rows);
    // Farvardin of the fiscal year.
    d.default_dates = [](db::connection&) {
        // Read each time the default is asked for, so it follows the fiscal year of the current
        // login and not the one at registration.
        const QString year = startup::login_state().fiscal_year;
        return std::pair(year + QStringLiteral("/01/01"), year + QStringLiteral("/01/31"));
    };
    return d;
}

}  // namespace garment::results
