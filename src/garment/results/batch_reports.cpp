#include "garment/results/result_parts.h"

#include "garment/unit_reports/unit_report_kit.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"

namespace garment::results {

namespace {

using namespace unit_report_kit;

// The cost of a batch, each from its own sheets: the fabric and cutting of
// its cutting sheets, and the money of the later sheets' lines.
const char* const cost_fields[] = {"cloth", "boresh", "malzom", "dokht", "wash", "oto", "qc", "box", "mozd"};

// The line tables summed per batch and product, with the field each fills.
struct stage_sum {
    const char* field;
    const char* table;
};
const stage_sum money_sums[] = {{"malzom", "tolid_cloth_malzom"}, {"dokht", "tolid_cloth_dokht"},
                                {"wash", "tolid_cloth_wash"},     {"oto", "tolid_cloth_oto"},
                                {"qc", "tolid_cloth_qc"},         {"box", "tolid_cloth_box"},
                                {"mozd", "tolid_cloth_mozd"}};
const stage_sum quantity_sums[] = {
    {"wash", "tolid_cloth_wash"}, {"qc", "tolid_cloth_qc"}, {"oto", "tolid_cloth_oto"}, {"box", "tolid_cloth_box"}};

// The valid cutting sheets that pass the filters: a positive cut quantity,
// not void, of a product in the parts master, in the date range, then each
// filled box.
ui::condition sheet_condition(const ui::report_filters& f, bool workshop) {
    ui::condition c;
    c.add(QStringLiteral("B.quantity > 0 AND B.batel = 0"));
    c.add(QStringLiteral("B.date >= ? AND B.date <= ?"), {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    c.add_key(QStringLiteral("B.part"), f, QStringLiteral("part_list"));
    add_batch_bounds(c, QStringLiteral("B.serial_boresh"), f);
    if (workshop)
        c.add_text(QStringLiteral("B.cargah"), f, QStringLiteral("mcargah"));
    return c;
}

// The sheets `B` come first and each finds its product `P` by key: the
// cross join (in `inner_from`) keeps the embedded database from reading
// the sheets again for every one of a hundred thousand parts; the server
// plans it as the same join.
const QString sheet_product = QStringLiteral("P.company = B.company AND P.number = B.part");

// One row per batch and product of the passing sheets: the cut quantity
// is the sum of those sheets' quantities, `outer_terms` of the sheets'
// sums (`inner_from` adds them to the sheets' FROM) beside it; then each line table's sum of `column` for the row's
// batch and product over its lines that are not void. The statement and its
// values.
std::pair<QString, QVariantList> batch_rows(const ui::condition& sheets, const QString& outer_terms,
                                            const QString& inner_from, const stage_sum* sums, std::size_t count,
                                            const QString& column, const QString& order) {
    QString outer = QStringLiteral("SELECT T.part, T.part_name, T.serial_boresh, T.quantity") + outer_terms;
    QString joins;
    QVariantList values{company()};
    values += sheets.params();
    for (std::size_t i = 0; i < count; ++i) {
        const QString alias = QStringLiteral("L%1").arg(i);
        outer += QStringLiteral(", coalesce(") + alias + QStringLiteral(".total, 0) AS ") + QString::fromLatin1(sums[i].field);
        joins += QStringLiteral(" LEFT JOIN (SELECT serial_boresh, part, sum(") + column + QStringLiteral(") AS total FROM ") +
                 QString::fromLatin1(sums[i].table) + QStringLiteral(" WHERE company = ? AND batel = 0 GROUP BY serial_boresh, part) ") +
                 alias + QStringLiteral(" ON ") + alias + QStringLiteral(".serial_boresh = T.serial_boresh AND ") + alias +
                 QStringLiteral(".part = T.part");
        values << company();
    }
    return {outer + QStringLiteral(" FROM (SELECT B.part, P.name AS part_name, B.serial_boresh, sum(B.quantity) AS quantity") +
                inner_from + QStringLiteral(" WHERE ") + sheet_product + QStringLiteral(" AND B.company = ? AND ") + sheets.where() +
                QStringLiteral(" GROUP BY B.part, P.name, B.serial_boresh) T") + joins + QStringLiteral(" ORDER BY ") + order,
            values};
}

// The cutting sheets with their product and, per sheet, the fabric money,
// the cutters' fees and the pieces of the size lines.
QString cost_sheet_terms(const db::dialect& d) {
    return QStringLiteral(", sum(coalesce(C.money, 0)) AS cloth, sum(") +
           d.exact_product(QStringLiteral("coalesce(K.fees, 0)"), QStringLiteral("coalesce(S.pieces, 0)")) +
           QStringLiteral(") AS boresh "
    "FROM tolid_cloth_boresh B CROSS JOIN (SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P "
    "LEFT JOIN (SELECT company, serial, sum(money) AS money FROM tolid_cloth_boresh_cloth GROUP BY company, serial) C "
    "ON C.company = B.company AND C.serial = B.serial "
    "LEFT JOIN (SELECT company, serial, sum(fee) AS fees FROM tolid_cloth_boresh_person GROUP BY company, serial) K "
    "ON K.company = B.company AND K.serial = B.serial "
    "LEFT JOIN (SELECT company, serial, sum(quantity) AS pieces FROM tolid_cloth_boresh_size GROUP BY company, serial) S "
    "ON S.company = B.company AND S.serial = B.serial");
}
const QString plain_sheets = QStringLiteral(
    " FROM tolid_cloth_boresh B CROSS JOIN (SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P");

// Each total divided by the row's cut quantity and rounded once, half away
// from zero; the sum is the grand total's quotient, not the sum of the parts.
db::row_set per_piece(const db::row_set& totals) {
    std::vector<QVariantList> rows;
    rows.reserve(totals.rows().size());
    const int quantity = totals.column_index(QStringLiteral("quantity"));
    const int sum = totals.column_index(QStringLiteral("sum"));
    std::vector<int> fields;
    for (const char* f : cost_fields)
        fields.push_back(totals.column_index(QString::fromLatin1(f)));
    for (QVariantList row : totals.rows()) {
        const db::decimal pieces = db::decimal::from_variant(row[quantity]);
        if (pieces.is_zero())
            continue;  // the sheets' condition keeps positive quantities only
        for (int c : fields)
            row[c] = (db::decimal::from_variant(row[c]) / pieces).rounded(0).to_variant();
        row[sum] = (db::decimal::from_variant(row[sum]) / pieces).rounded(0).to_variant();
        rows.push_back(std::move(row));
    }
    return db::row_set::of(totals.column_names(), std::move(rows));
}

ui::report_results cost_rows(const ui::report_filters& f, db::connection& conn) {
    auto [sql, values] =
        batch_rows(sheet_condition(f, false), QStringLiteral(", T.cloth, T.boresh"), cost_sheet_terms(conn.sql()), money_sums,
                   std::size(money_sums), QStringLiteral("money"), conn.sql().code(QStringLiteral("T.part")));
    QStringList grand;
    for (const char* field : cost_fields)
        grand << QString::fromLatin1(field);
    // The grand total of a row, beside its nine totals.
    sql = QStringLiteral("SELECT R.*, ") + conn.sql().exact_sum_of(grand) + QStringLiteral(" AS sum FROM (") + sql +
          QStringLiteral(") R");
    const db::row_set totals = conn.query(sql, values);
    return {per_piece(totals), totals};
}

ui::report_results programme_rows(const ui::report_filters& f, db::connection& conn) {
    auto [sql, values] = batch_rows(sheet_condition(f, true), QStringLiteral(", 0 AS dokht"), plain_sheets, quantity_sums,
                                    std::size(quantity_sums), QStringLiteral("quantity"),
                                    QStringLiteral("T.serial_boresh DESC, ") + conn.sql().code(QStringLiteral("T.part")));
    return {conn.query(sql, values)};
}

std::vector<ui::filter_spec> batch_filters(bool programme) {
    std::vector<ui::filter_spec> f{dates()};
    add_batch_filters(f);
    f.push_back(product_filter(QStringLiteral("tolid_cloth_boresh")));
    if (programme) {
        // The batch and workshop boxes take what is typed: a number that is
        // no batch still bounds the range.
        f[1].rule = f[2].rule = ui::entry_rule::free_text;
        f.push_back(lookup_filter("mcargah", "نام کارگاه", 83));
        f.back().rule = ui::entry_rule::free_text;
    }
    return f;
}

ui::grid_spec cost_grid(const char* name, int tab) {
    const int n = tab + 1;
    std::vector<ui::result_column> columns{{QStringLiteral("sum"), QStringLiteral("مبلغ نهايي"), 1200},
                                           {QStringLiteral("mozd"), QStringLiteral("هزينه مزدي دوزي"), 1100},
                                           {QStringLiteral("box"), QStringLiteral("هزينه واحد بسته بندي"), 1100},
                                           {QStringLiteral("qc"), QStringLiteral("هزينه واحد كنترل"), 1100},
                                           {QStringLiteral("oto"), QStringLiteral("هزينه واحد اتو"), 1100},
                                           {QStringLiteral("wash"), QStringLiteral("هزينه واحد شستشو"), 1100},
                                           {QStringLiteral("malzom"), QStringLiteral("هزينه واحد ملزومات"), 1100},
                                           {QStringLiteral("dokht"), QStringLiteral("هزينه واحد دوخت"), 1100},
                                           {QStringLiteral("boresh"), QStringLiteral("هزينه واحد برشكاري"), 1100},
                                           {QStringLiteral("cloth"), QStringLiteral("هزينه پارچه"), 1100},
                                           {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 900},
                                           {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900},
                                           {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2000},
                                           {QStringLiteral("part"), QStringLiteral("کد محصول"), 1100}};
    std::vector<ui::total_spec> totals;
    QStringList amounts;
    for (const char* field : {"sum", "cloth", "boresh", "malzom", "dokht", "oto", "wash", "qc", "box", "mozd", "quantity"}) {
        const QString label = QString::fromLatin1(field) + QString::number(n);
        totals.push_back(total(field, label.toLatin1().constData(), whole_format));
        if (QLatin1String(field) != QLatin1String("quantity"))
            amounts << QString::fromLatin1(field);
    }
    ui::grid_spec g = grid(name, tab, std::move(columns), std::move(totals), amounts);
    for (const QString& field : amounts + QStringList{QStringLiteral("quantity")})
        g.formats[field] = whole_format;
    return g;
}

ui::grid_spec programme_grid() {
    const QStringList quantities{QStringLiteral("box"), QStringLiteral("oto"), QStringLiteral("qc"), QStringLiteral("wash"),
                                 QStringLiteral("dokht"), QStringLiteral("quantity")};
    ui::grid_spec g = grid("SSDBGrid1", -1,
                           {{QStringLiteral("box"), QStringLiteral("بسته بندي"), 1100},
                            {QStringLiteral("oto"), QStringLiteral("اتو و بخار"), 1100},
                            {QStringLiteral("qc"), QStringLiteral("كنترل كيفيت"), 1100},
                            {QStringLiteral("wash"), QStringLiteral("شستشو"), 1100},
                            {QStringLiteral("dokht"), QStringLiteral("دوخت"), 1100},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1100},
                            {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2400},
                            {QStringLiteral("part"), QStringLiteral("كد محصول"), 1300}},
                           {total("box", "box1", whole_format), total("oto", "oto1", whole_format),
                            total("qc", "qc1", whole_format), total("wash", "wash1", whole_format),
                            total("dokht", "dokht1", whole_format), total("quantity", "quantity1", whole_format)},
                           quantities);
    for (const QString& field : quantities)
        g.formats[field] = whole_format;
    return g;
}

}  // namespace

ui::report_declaration cost_declaration() {
    ui::report_declaration d = result_window(
        QStringLiteral("tolid_cloth_product_list"), QStringLiteral("گزارش قيمت تمام شده محصولات & توليد "),
        batch_filters(false), QStringLiteral("tolid_cloth_boresh"), {cost_grid("SSDBGrid1", 0), cost_grid("SSDBGrid2", 1)},
        cost_rows);
    d.tabs = {QStringLiteral("قيمت تمام شده"), QStringLiteral("گزارش هزينه")};
    return d;
}

ui::report_declaration programme_declaration() {
    return result_window(QStringLiteral("tolid_cloth_program_list"), QStringLiteral("گزارش كنترلي برنامه توليد & توليد "),
                         batch_filters(true), QStringLiteral("tolid_cloth_boresh"), {programme_grid()}, programme_rows);
}

}  // namespace garment::results
