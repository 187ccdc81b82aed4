/*
 * Describes the sets of XML files that carry production data between installations, and exports,
 * checks and imports them. A set_spec holds what differs between the sets (files, tables, texts,
 * code check, renumbering and replacement), so list_export, write_export, read_import,
 * check_import and write_import are shared. An import reads the files, is checked against the
 * active company's codes, and is then written in one transaction under fresh serials. The file at
 * position 0 holds the headers, and its numbers tie the other files' lines to them. The stock
 * product file has its own writer, which makes headers and material lines out of the same rows.
 */
#include "production/settings/transfer_files.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "schema/catalogue.h"
#include "startup/table_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>

namespace production::transfer {
namespace {

const QString serial_column = QStringLiteral("serial");
const QString company_column = QStringLiteral("company");

// When a code of a file row is looked up.
enum class tested_when { not_blank, not_blank_nor_zero, not_zero };

// One code check: the file column, when it is tested, the table and column
// of the active company that must hold it, and the refusal.
struct code_check {
    const char* column;
    tested_when when;
    const char* table;
    const char* key;
    QString refusal;
    bool numeric_key = false;  // the key column holds numbers, not codes
};

QString trimmed_text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Looks codes up in the company's table once each.
class code_lookup {
public:
    // The cache is never emptied, so an object serves one check of one company and is then
    // dropped; codes defined later would go unnoticed.
    code_lookup(db::connection& conn, int company) : conn_(conn), company_(company) {}

    bool known(const QString& table, const QString& key, const QString& code, bool numeric_key = false) {
        // The id is table, column and code, with a control character before the code so that the
        // parts can't run together. A thousand rows naming one store cost a single query.
        // numeric_key is not part of the id, so a given column has to be asked for with the same
        // flag each time.
        const QString id = table + QLatin1Char('.') + key + QLatin1Char('\x1f') + code;
        const auto found = seen_.find(id);
        if (found != seen_.end())
            return found->second;
        bool known = false;
        if (numeric_key) {
            // A numeric key is compared as a number. Text that is no number and a fraction such as
            // 3.5 count as unknown without a query, because a whole-number conversion would make
            // them match some other code.
            const std::optional<db::decimal> n = db::decimal::parse(code);
            known = n && n->rounded(0) == *n &&
                    conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::identifier(table) +
                                     QStringLiteral(" WHERE company = ? AND ") + db::identifier(key) +
                                     QStringLiteral(" = ?"),
                                 {company_, n->to_int64()})
                            .toLongLong() > 0;
        } else {
            // The stored key is trimmed in the comparison, so padding in the table does not hide a
            // code. The code passed in has to be trimmed by the caller.
            known = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::identifier(table) +
                                     QStringLiteral(" WHERE company = ? AND TRIM(") + db::identifier(key) +
                                     QStringLiteral(") = ?"),
                                 {company_, code})
                        .toLongLong() > 0;
        }
        seen_.emplace(id, known);
        return known;
    }

private:
    db::connection& conn_;
    int company_;
    std::map<QString, bool> seen_;
};

// The first row of `rows` whose code fails one of `checks`.
std::optional<QString> run_checks(code_lookup& lookup, const db::xml_rowset& rows,
                                  const std::vector<code_check>& checks) {
    // Rows are taken in file order and, within a row, the checks in list order; the first failure
    // ends the search, so the user is told of one code at a time.
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        for (const code_check& c : checks) {
            const QVariant value = rows.value(static_cast<int>(r), QString::fromLatin1(c.column));
            QString code = trimmed_text(value);
            // Inside this switch, continue moves on to the next check and so means that the code
            // is not tested, while break goes on to the lookup below.
            switch (c.when) {
            case tested_when::not_blank:
                if (code.isEmpty())
                    continue;
                break;
            case tested_when::not_blank_nor_zero:
                if (code.isEmpty() || code == QLatin1String("0"))
                    continue;
                break;
            // Blank and every spelling of zero, such as "0" or "0.00", mean that no code is given.
            // Another number goes on in the decimal's own text form. Text that is no number is
            // looked up as it stands, which for a numeric key ends in a refusal.
            case tested_when::not_zero: {
                const std::optional<db::decimal> n = db::decimal::parse(code);
                if (code.isEmpty() || (n && n->is_zero()))
                    continue;
                if (n)
                    code = n->to_string();
                break;
            }
            }
            if (!lookup.known(QString::fromLatin1(c.table), QString::fromLatin1(c.key), code, c.numeric_key))
                return c.refusal + code;
        }
    }
    return std::nullopt;
}

const QString part_refusal = QStringLiteral(" كد كالا تعريف نشده است .... انتقال امكان پذير نميباشد ");
const QString store_refusal = QStringLiteral(" كد انبار تعريف نشده است .... انتقال امكان پذير نميباشد ");
const QString machine_refusal = QStringLiteral(" كد ماشين تعريف نشده است .... انتقال امكان پذير نميباشد ");

// The header rows through their own checks, then the material lines
// (material code and store) and the expense lines (expense code), the
// checks that cards and formulas share.
std::optional<QString> check_with_lines(db::connection& conn, int company, const std::vector<db::xml_rowset>& files,
                                        const std::vector<code_check>& header) {
    static const std::vector<code_check> material = {
        {"part", tested_when::not_blank, "stock_part", "number",
         QStringLiteral(" كد مواد اوليه تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"stock", tested_when::not_blank, "stock_stock", "serial", store_refusal},
    };
    static const std::vector<code_check> expense = {
        {"expense", tested_when::not_zero, "tolid_expense", "serial",
         QStringLiteral(" كد هزينه توليد تعريف نشده است .... انتقال امكان پذير نميباشد "), true},
    };
    // One lookup serves all three files, so a store named by a header and again by its material
    // lines is queried once.
    code_lookup lookup(conn, company);
    // The files are taken by position: 0 headers, 1 material lines, 2 expense lines. A set that
    // uses this check has to list its files in that order. A stage-time file at position 3 is not
    // looked at here.
    if (auto refusal = run_checks(lookup, files.at(0), header))
        return refusal;
    if (auto refusal = run_checks(lookup, files.at(1), material))
        return refusal;
    return run_checks(lookup, files.at(2), expense);
}

std::optional<QString> check_cards(db::connection& conn, int company, const std::vector<db::xml_rowset>& files) {
    static const std::vector<code_check> card = {
        {"part", tested_when::not_blank, "stock_part", "number", part_refusal},
        {"stock", tested_when::not_blank_nor_zero, "stock_stock", "serial", store_refusal},
        {"stock_pert", tested_when::not_blank_nor_zero, "stock_stock", "serial",
         QStringLiteral(" كد انبار پرت تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"center", tested_when::not_blank_nor_zero, "center", "center_code",
         QStringLiteral(" كد مركز تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"projeh", tested_when::not_blank_nor_zero, "projeh", "projeh_code",
         QStringLiteral(" كد پروژه تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"gharar", tested_when::not_blank, "gharar_sanad", "number",
         QStringLiteral(" كد قرارداد تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"machine", tested_when::not_zero, "tolid_machine", "serial", machine_refusal, true},
    };
    return check_with_lines(conn, company, files, card);
}

std::optional<QString> check_daily(db::connection& conn, int company, const std::vector<db::xml_rowset>& files) {
    static const std::vector<code_check> sheet = {
        {"part", tested_when::not_blank, "stock_part", "number", part_refusal},
        {"program", tested_when::not_zero, "tolid_program", "factory",
         QStringLiteral(" كد برنامه كارخانه تعريف نشده است .... انتقال امكان پذير نميباشد ")},
        {"machine", tested_when::not_zero, "tolid_machine", "serial", machine_refusal, true},
    };
    code_lookup lookup(conn, company);
    return run_checks(lookup, files.at(0), sheet);
}

std::optional<QString> check_formulas(db::connection& conn, int company, const std::vector<db::xml_rowset>& files) {
    static const std::vector<code_check> header = {
        {"part", tested_when::not_blank, "stock_part", "number",
         QStringLiteral(" كد محصول تعريف نشده است .... انتقال امكان پذير نميباشد ")},
    };
    return check_with_lines(conn, company, files, header);
}

// A formula set: header, material and expense files, and the stage-time
// file kept under the part where the set has one.
set_spec formula_set(const QString& header, const QString& material, const QString& expense, const QString& period,
                     const QString& missing_text, const QStringList& match,
                     const QStringList& extra_serial_tables) {
    set_spec s;
    // Material and expense lines are exported by their own serial, which is the number of the
    // header they belong to. The position of each file matters to check_with_lines.
    s.files = {
        {header + QStringLiteral(".xml"), header, QString(), {serial_column}},
        {material + QStringLiteral(".xml"), material, QString(), {serial_column, QStringLiteral("radif")},
         line_selection::own_serial},
        {expense + QStringLiteral(".xml"), expense, QString(), {QStringLiteral("expense"), serial_column},
         line_selection::own_serial},
    };
    // Stage times hang on the part and not on a serial, so this file is chosen through the header
    // rows' parts, and check_import leaves it out of its search for lines without a header.
    if (!period.isEmpty())
        s.files.push_back({period + QStringLiteral(".xml"), period, QString(), {QStringLiteral("part"), QStringLiteral("radif")},
                           line_selection::of_header_parts});
    QStringList names;
    for (const file_spec& f : s.files)
        names << f.file_name;
    s.written_list = names.join(QStringLiteral(" , ")) + QLatin1Char(' ');
    s.missing_text = missing_text;
    s.check = &check_formulas;
    replacement_spec r;
    r.match = match;
    // These are the tables that remove_replaced clears and renumbers. A table that stores the
    // header's serial but has no file of its own must come in through extra_serial_tables, or its
    // rows would point at another product once the numbers move.
    r.serial_tables = QStringList{header, material, expense} + extra_serial_tables;
    // An empty period leaves part_table empty, and remove_replaced then skips the delete by part.
    r.part_table = period;
    s.replacement = r;
    return s;
}

std::optional<QString> check_stock_products(db::connection& conn, int company,
                                           const std::vector<db::xml_rowset>& files) {
    code_lookup lookup(conn, company);
    const db::xml_rowset& rows = files.at(0);
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        const int row = static_cast<int>(r);
        const QString product = trimmed_text(rows.value(row, QStringLiteral("product")));
        const QString part = trimmed_text(rows.value(row, QStringLiteral("part")));
        const QString stock = trimmed_text(rows.value(row, QStringLiteral("stock")));
        // Product and material are looked up even when blank, unlike the tested_when checks, so a
        // row without either passes only if the company has a part with a blank number. A blank
        // store is allowed.
        if (!lookup.known(QStringLiteral("stock_part"), QStringLiteral("number"), product))
            return QStringLiteral(" كد محصول تعريف نشده است .... انتقال امكان پذير نميباشد ") + product;
        if (!lookup.known(QStringLiteral("stock_part"), QStringLiteral("number"), part))
            return QStringLiteral(" كد مواد اوليه تعريف نشده است .... انتقال امكان پذير نميباشد ") + product;
        if (!stock.isEmpty() && !lookup.known(QStringLiteral("stock_stock"), QStringLiteral("serial"), stock))
            return store_refusal + stock;
    }
    return std::nullopt;
}

// A Null counts as 0 and a fraction is rounded to a whole number. Sorting, header matching and
// renumbering all read serials through this function, so they agree on what a value means.
qint64 number_of(const QVariant& v) {
    return v.isNull() ? 0 : db::decimal::from_variant(v).rounded(0).to_int64();
}

// Names are compared without regard to case. Null means that the catalogue does not know the table
// or the column, and callers then fall back to text or to the value as it came.
const schema::column* declared(const schema::catalogue& tables, const QString& table, const QString& column) {
    const schema::table* t = tables.find(table.toLower());
    if (!t)
        return nullptr;
    for (const schema::column& c : t->columns())
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A file value as the active table's column takes it. A Null goes into a
// text column as the empty text, into a nullable column as NULL and into a
// NOT NULL column as the column's default.
QVariant stored_value(const QVariant& v, const schema::column* c) {
    // Without a declaration there is no type to convert to, so the value goes to the database
    // unchanged.
    if (!c)
        return v;
    const db::column_type& t = c->type;
    if (v.isNull()) {
        if (t.is_text())
            return QStringLiteral("");
        if (c->nullable)
            return QVariant();
        // A NOT NULL column that declares no default gets 0, as NULL would make the insert fail.
        return c->default_value.isValid() ? c->default_value : QVariant(0);
    }
    switch (t.kind) {
    case db::type_kind::int_:
    case db::type_kind::smallint:
    case db::type_kind::tinyint:
    case db::type_kind::bigint: return number_of(v);
    case db::type_kind::numeric:
    // Rounding to the declared scale happens here, so a file value with more decimals is stored as
    // the column can hold it.
    case db::type_kind::money: return db::decimal::from_variant(v).rounded(t.effective_scale()).to_variant();
    case db::type_kind::float_: return db::decimal::from_variant(v).to_variant();
    case db::type_kind::char_:
    case db::type_kind::varchar:
    case db::type_kind::text: return v.toString();
    case db::type_kind::datetime: return v.toDateTime();
    case db::type_kind::binary: return v.toByteArray();
    }
    return v;
}

// The sort is stable, so lines of one serial keep the order they have in the file. A rowset
// without a serial column is left as it is; for the header file check_import refuses that case
// later.
void sort_on_serial(db::xml_rowset& rows) {
    const int at = rows.column_index(serial_column);
    if (at < 0)
        return;
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [at](const QVariantList& a, const QVariantList& b) {
        return number_of(a.value(at)) < number_of(b.value(at));
    });
}

}  // namespace

const set_spec& card_set() {
    static const set_spec set = [] {
        // Only cards with final = 1 are exported, and the lines carry the same condition as their
        // headers.
        const QString of_cards = QStringLiteral("final = 1");
        set_spec s;
        s.files = {
            {QStringLiteral("tolid.xml"), QStringLiteral("tolid_generate"), of_cards, {serial_column}},
            {QStringLiteral("tolid_mavad.xml"), QStringLiteral("tolid_generate_mavad"), of_cards,
             {serial_column, QStringLiteral("radif")}},
            {QStringLiteral("tolid_expense.xml"), QStringLiteral("tolid_generate_expense"), of_cards, {serial_column}},
        };
        s.missing_text = QStringLiteral(
            " يكي از فايلهاي tolid.xml , tolid_expense.xml , tolid_mavad.xml در مسير مشخص شده وجود ندارد ....  ");
        s.written_list = QStringLiteral("tolid.xml , tolid_mavad.xml , tolid_expense.xml ");
        s.check = &check_cards;
        // The header's tolid column moves by the same distance as its serial, so a card whose two
        // numbers were equal keeps them equal.
        s.renumbered = {QStringLiteral("tolid")};
        // Both columns are written as 0 whatever the file says, so a card that was exported with
        // final = 1 arrives with final = 0. No replacement is set, so write_import adds cards and
        // never removes any.
        s.zeroed = {QStringLiteral("final"), QStringLiteral("final_final")};
        return s;
    }();
    return set;
}

const set_spec& daily_set() {
    static const set_spec set = [] {
        set_spec s;
        // The set is a single file whose rows are their own headers, so the search for lines
        // without a header has nothing to go through.
        s.files = {{QStringLiteral("tolid_gelvar.xml"), QStringLiteral("tolid_daily_gelvar"), QString(),
                    {serial_column, QStringLiteral("radif")}}};
        s.missing_text = QStringLiteral("  فايل tolid_gelvar.xml در مسير مشخص شده وجود ندارد ....  ");
        s.written_list = QStringLiteral("tolid_gelvar.xml ");
        s.check = &check_daily;
        return s;
    }();
    return set;
}

const set_spec& product_set() {
    static const set_spec set = formula_set(
        QStringLiteral("tolid_product"), QStringLiteral("tolid_product_mavad"), QStringLiteral("tolid_product_expense"),
        QStringLiteral("tolid_product_period"),
        QStringLiteral(" يكي از فايلهاي, tolid_product_mavad.xml , tolid_product.xml , tolid_product_expense.xml , "
                       "tolid_product_period.xml در مسير مشخص شده وجود ندارد ....  "),
        {QStringLiteral("part")}, {QStringLiteral("tolid_product_pert")});
    return set;
}

const set_spec& semi_finished_set() {
    // A definition is found by part and doreh together, so the same part under another doreh is
    // not taken for the one being replaced.
    static const set_spec set = formula_set(
        QStringLiteral("tolid_product_doreh"), QStringLiteral("tolid_product_mavad_doreh"),
        QStringLiteral("tolid_product_expense_doreh"), QStringLiteral("tolid_product_period_doreh"),
        QStringLiteral(" يكي از فايلهاي, tolid_product_mavad_doreh.xml , tolid_product_doreh.xml , "
                       "tolid_product_expense_doreh.xml , tolid_product_period_doreh.xml در مسير مشخص شده وجود ندارد "
                       "....  "),
        {QStringLiteral("part"), QStringLiteral("doreh")}, {});
    return set;
}

const set_spec& quality_set() {
    static const set_spec set = [] {
        // The empty period argument makes this a set of three files: quality formulas have no
        // stage-time file here.
        set_spec s = formula_set(
            QStringLiteral("tolid_product_kayf"), QStringLiteral("tolid_product_kayf_mavad"),
            QStringLiteral("tolid_product_kayf_expense"), QString(),
            QStringLiteral(" يكي از فايلهاي, tolid_product_kayf_mavad.xml , tolid_product_kayf.xml , "
                           "tolid_product_kayf_expense.xml  در مسير مشخص شده وجود ندارد ....  "),
            {QStringLiteral("part")}, {});
        return s;
    }();
    return set;
}

const set_spec& stock_product_set() {
    static const set_spec set = [] {
        set_spec s;
        // Each row carries a product and one of its materials together; write_stock_products
        // splits them into a header and a line.
        s.files = {{QStringLiteral("stock_product.xml"), QStringLiteral("stock_product"), QString(), {serial_column}}};
        s.missing_text = QStringLiteral(" در مسير مشخص شده فايل") + QStringLiteral(" stock_product.xml ") +
                         QStringLiteral(" وجود ندارد ");
        s.check = &check_stock_products;
        return s;
    }();
    return set;
}

std::vector<int> new_product_lines(db::connection& conn, int company, const db::xml_rowset& rows) {
    // The result holds row positions in this very rowset, to be passed on to write_stock_products
    // with the same rows. All lines of a product that already has a formula are left out, so
    // existing formulas are not added to.
    std::set<QString> defined;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT part FROM tolid_product WHERE company = ?"), {company}).rows())
        defined.insert(r[0].toString().trimmed());
    std::vector<int> lines;
    for (size_t r = 0; r < rows.rows.size(); ++r)
        if (!defined.count(trimmed_text(rows.value(static_cast<int>(r), QStringLiteral("product")))))
            lines.push_back(static_cast<int>(r));
    return lines;
}

void write_stock_products(db::connection& conn, int company, const db::xml_rowset& rows,
                          const std::vector<int>& lines) {
    // The numbering lock comes before MAX(serial) is read: two transfers at once would otherwise
    // start from the same number and give the same serials twice.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("tolid_product")));
    const qint64 largest = number_of(
        conn.scalar(QStringLiteral("SELECT MAX(serial) FROM tolid_product WHERE company = ?"), {company}));
    // Old serials are mapped to new ones without gaps. With 40 as the largest number in use and
    // old serials 3, 3 and 9, the map holds 3 and 9 once each and gives 41 and 42. An empty table
    // yields 0 as the largest, so numbering starts at 1.
    std::map<qint64, qint64> renumbered;
    for (int r : lines)
        renumbered.emplace(number_of(rows.value(r, serial_column)), 0);
    qint64 next = largest;
    for (auto& [old, fresh] : renumbered)
        fresh = ++next;
    std::vector<int> ordered = lines;
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) {
        return number_of(rows.value(a, serial_column)) < number_of(rows.value(b, serial_column));
    });
    // A header is written once for each pair of new serial and product, although the product
    // repeats on every one of its material lines. Two products under one old serial would give two
    // headers with the same number.
    std::set<std::pair<qint64, QString>> headers;
    db::statement header(conn, QStringLiteral("INSERT INTO tolid_product (serial, part, company) VALUES (?, ?, ?)"));
    for (int r : ordered) {
        const qint64 serial = renumbered.at(number_of(rows.value(r, serial_column)));
        const QString product = trimmed_text(rows.value(r, QStringLiteral("product")));
        if (headers.emplace(serial, product).second)
            header.exec({serial, product, company});
    }
    db::statement line(conn, QStringLiteral("INSERT INTO tolid_product_mavad (serial, part, stock, quantity, fee, amount, "
                                            "radif, company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Quantities keep six decimals and money amounts two; the rounding is done before binding.
    const auto amount = [&](int r, const char* column, int scale) {
        return db::decimal::from_variant(rows.value(r, QString::fromLatin1(column))).rounded(scale).to_variant();
    };
    // All chosen rows become lines, with the same new number as their header. Here part is the
    // material, while the header's part column took the product.
    for (int r : ordered)
        line.exec({renumbered.at(number_of(rows.value(r, serial_column))),
                   trimmed_text(rows.value(r, QStringLiteral("part"))), trimmed_text(rows.value(r, QStringLiteral("stock"))),
                   amount(r, "quantity", 6), amount(r, "fee", 2), amount(r, "amount", 2),
                   number_of(rows.value(r, QStringLiteral("radif"))), company});
    // The action row is written inside the transaction, so it is stored only if the transfer is.
    startup::write_action_row(conn, QStringLiteral("درج"), QStringLiteral(" انتقال اطلاعات محصولات از انبارداري "),
                              QStringLiteral("tolid_carbar_control"));
    t.commit();
}

QStringList part_names(db::connection& conn, int company, const db::xml_rowset& rows) {
    // The company's parts are read once into a map instead of one query per row. If two stored
    // numbers are equal after trimming, the first one's name is used.
    std::map<QString, QString> names;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT number, name FROM stock_part WHERE company = ?"),
                                            {company})
                                     .rows())
        names.emplace(r[0].toString().trimmed(), r[1].toString());
    QStringList out;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        const auto found = names.find(trimmed_text(rows.value(static_cast<int>(r), QStringLiteral("part"))));
        // One entry is added for every row, empty for an unknown part, so the list can be matched
        // to the rows by position.
        out << (found == names.end() ? QString() : found->second);
    }
    return out;
}

std::optional<QString> range_bound(const QString& box_text) {
    const QString text = box_text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The leading number is taken and the rest dropped: "12a" gives 12 and "1.2.3" gives 1.2.
    // Other scripts' digits stop the reading, since isDigit alone would accept them. An empty box
    // means no bound, whereas text that yields no number becomes "0".
    QString number;
    bool point = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == u'.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    const std::optional<db::decimal> d = db::decimal::parse(number);
    return d ? d->to_string() : QStringLiteral("0");
}

std::pair<QString, QString> serial_range(db::connection& conn, const set_spec& set, int company) {
    // Each bound a statement of its own, one step of the company's serial
    // index: SQLite answers MIN and MAX together by reading every row.
    const QString of = QStringLiteral(" FROM ") + db::identifier(set.files.front().table) +
                       QStringLiteral(" WHERE company = ?)");
    const db::row_set r = conn.query(QStringLiteral("SELECT (SELECT MIN(serial)") + of + QStringLiteral(", (SELECT MAX(serial)") + of,
                                     {company, company});
    // MIN over no rows is Null, so a company without headers gets two empty texts and not 0 to 0.
    if (r.record_count() == 0 || r.field(0).isNull())
        return {};
    return {QString::number(number_of(r.field(0))), QString::number(number_of(r.field(1)))};
}

std::vector<db::xml_rowset> list_export(db::connection& conn, const schema::catalogue& tables, const set_spec& set,
                                        int company, const QString& lower_text, const QString& upper_text) {
    // The header condition: the company, the bounds and the set's own.
    QString where = QStringLiteral("company = ?");
    QVariantList params{company};
    // The marks and the values are added in step; the order in params must stay that of the
    // question marks in the text.
    if (const auto lower = range_bound(lower_text)) {
        where += QStringLiteral(" AND serial >= ?");
        params << db::decimal::from_text(*lower).to_variant();
    }
    if (const auto upper = range_bound(upper_text)) {
        where += QStringLiteral(" AND serial <= ?");
        params << db::decimal::from_text(*upper).to_variant();
    }
    const QString& header_table = set.files.front().table;
    std::vector<db::xml_rowset> listing;
    for (size_t f = 0; f < set.files.size(); ++f) {
        const file_spec& file = set.files[f];
        QString condition = where;
        if (!file.header_condition.isEmpty())
            condition += QStringLiteral(" AND ") + file.header_condition;
        QVariantList values = params;
        // Lines that don't go by their own serial are chosen through the headers. For a stage-time
        // file with a lower bound the condition becomes: company = ? AND part IN (SELECT part FROM
        // the header table WHERE company = ? AND serial >= ?). The bounds and the set's own
        // condition then apply to the header table.
        if (f > 0 && file.lines != line_selection::own_serial) {
            const QString key = file.lines == line_selection::of_headers ? serial_column : QStringLiteral("part");
            condition = QStringLiteral("company = ? AND ") + db::identifier(key) + QStringLiteral(" IN (SELECT ") +
                        db::identifier(key) + QStringLiteral(" FROM ") + db::identifier(header_table) +
                        QStringLiteral(" WHERE ") + condition + QLatin1Char(')');
            // The outer company mark comes before those of the inner SELECT, so its value goes to
            // the front: company, company, lower bound, upper bound.
            values.prepend(company);
        }
        db::xml_rowset rows;
        QStringList selected;
        // The columns come from the connected database and not from the catalogue, so one that the
        // catalogue lacks is exported too, described as nullable text. The SELECT lists them in
        // the same order as rows.columns, which is what ties each value to its description.
        for (const QString& c : conn.sql().columns_of(conn, file.table)) {
            const schema::column* d = declared(tables, file.table, c);
            rows.columns.push_back({d ? d->name : c, d ? d->type : db::types::text(), d ? d->nullable : true});
            selected << db::identifier(c);
        }
        QStringList order;
        // A sort column that the table does not have is left out, as naming it would make the
        // query fail.
        for (const QString& c : file.order)
            if (rows.column_index(c) >= 0)
                order << db::identifier(c);
        const db::row_set r =
            conn.query(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                           db::identifier(file.table) + QStringLiteral(" WHERE ") + condition +
                           (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "))),
                       values);
        rows.rows = r.rows();
        listing.push_back(std::move(rows));
    }
    return listing;
}

QString file_in_folder(const QString& folder, const QString& file_name) {
    const QDir dir(folder);
    // A blank folder is refused first because an empty QDir path stands for the current directory,
    // where a file of that name might be found by chance.
    if (folder.trimmed().isEmpty() || !dir.exists())
        return {};
    // Names are compared without regard to case, so TOLID.XML is found where tolid.xml is asked
    // for, on file systems that tell them apart too. The path returned has the spelling found on
    // disk.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(file_name, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

QString write_export(const set_spec& set, const std::vector<db::xml_rowset>& listing, const QString& folder) {
    QDir().mkpath(folder);
    // The earlier set stays whole until the new one is written.
    QStringList names;
    for (const file_spec& file : set.files)
        names << file.file_name;
    db::write_file_set(folder, names, [&](qsizetype f) { return db::write_xml_rowset(listing.at(size_t(f))); });
    // The list is joined to the folder as if it were one file name, so the notice shows the folder
    // once, followed by all the names.
    return QStringLiteral(" فايل ") + QDir::toNativeSeparators(QDir(folder).filePath(set.written_list)) +
           QStringLiteral(" ذخيره شد ");
}

std::optional<QString> missing_file(const set_spec& set, const QString& folder) {
    for (const file_spec& file : set.files)
        if (file_in_folder(folder.trimmed(), file.file_name).isEmpty())
            return set.missing_text;
    return std::nullopt;
}

std::vector<db::xml_rowset> read_import(const set_spec& set, const QString& folder,
                                        const db::read_progress& progress) {
    QStringList paths;
    qint64 total = 0;
    // All paths are looked up and their sizes added before any file is read, so a missing file is
    // reported at once and the progress total is known from the start.
    for (const file_spec& file : set.files) {
        const QString path = file_in_folder(folder.trimmed(), file.file_name);
        if (path.isEmpty())
            throw db::xml_rowset_error(set.missing_text);
        paths << path;
        total += QFileInfo(path).size();
    }
    std::vector<db::xml_rowset> files;
    qint64 before = 0;  // the bytes of the files already read
    for (const QString& path : paths) {
        db::read_progress of_set;
        // Each file reports its own bytes, which are shifted here to those of the whole set. With
        // files of 300 and 700 bytes, 400 bytes into the second one is told as 700 of 1000. The
        // answer of progress goes back to the reader.
        if (progress)
            of_set = [&](qint64 done, qint64) { return progress(before + done, total); };
        // Rows are sorted by serial after reading, so the rest of the import does not depend on
        // the order in the file.
        db::xml_rowset rows = db::read_xml_rowset_file(path, of_set);
        before += QFileInfo(path).size();
        sort_on_serial(rows);
        files.push_back(std::move(rows));
    }
    return files;
}

namespace {

// The first value of the files too long or too large for its column, as the
// notice naming the column and its limit: the database would refuse it in
// its own words half-way through the write. The columns the import sets
// itself (numbers, company, states) are not the file's values.
std::optional<QString> oversized_value(const set_spec& set, const std::vector<db::xml_rowset>& files) {
    for (size_t f = 0; f < files.size() && f < set.files.size(); ++f) {
        const db::xml_rowset& rows = files[f];
        for (size_t c = 0; c < rows.columns.size(); ++c) {
            const QString& name = rows.columns[c].name;
            // serial and company are skipped in every file, the renumbered and zeroed columns in
            // the header file only, just as write_import replaces them.
            if (name.compare(serial_column, Qt::CaseInsensitive) == 0 ||
                name.compare(company_column, Qt::CaseInsensitive) == 0 ||
                (f == 0 && (set.renumbered.contains(name, Qt::CaseInsensitive) ||
                            set.zeroed.contains(name, Qt::CaseInsensitive))))
                continue;
            // A column without a declared type has no limit to compare with, so its values are
            // passed over.
            const std::optional<db::column_type> type = db::declared_column_type(set.files[f].table, name);
            if (!type)
                continue;
            for (const QVariantList& row : rows.rows) {
                const QVariant v = row.value(static_cast<int>(c));
                if (v.isNull())
                    continue;
                // A decimal is turned into text by its own function, because QVariant has no
                // conversion for that type by itself.
                const QString text = v.metaType() == QMetaType::fromType<db::decimal>() ? v.value<db::decimal>().to_string()
                                                                                         : v.toString();
                if (QString refusal = db::column_size_refusal(name, *type, text); !refusal.isEmpty())
                    return refusal;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> check_import(db::connection& conn, const set_spec& set, int company,
                                    const std::vector<db::xml_rowset>& files) {
    const db::xml_rowset& head = files.at(0);
    // The serial column is tested first: the search for lines without a header and the renumbering
    // both rest on it.
    if (head.column_index(serial_column) < 0)
        return texts::no_serial;
    if (auto refusal = oversized_value(set, files))
        return refusal;
    // Code lookups query the database, so they come after the size test, which needs the files
    // alone.
    if (auto refusal = set.check(conn, company, files))
        return refusal;
    // Every line must name a header of the same files. If the headers are 5 and 7, a line numbered
    // 6 is refused, as it would be stored under a number without a header. A line with a Null
    // serial counts as 0.
    std::set<qint64> headers;
    for (size_t r = 0; r < head.rows.size(); ++r)
        headers.insert(number_of(head.value(static_cast<int>(r), serial_column)));
    for (size_t f = 1; f < files.size(); ++f)
        for (size_t r = 0; r < files[f].rows.size() && set.files[f].lines != line_selection::of_header_parts; ++r) {
            const qint64 n = number_of(files[f].value(static_cast<int>(r), serial_column));
            if (!headers.count(n))
                return texts::orphan_lines + QString::number(n);
        }
    return std::nullopt;
}

namespace {

// Removes the company's definition that a header row replaces, with its
// lines, and closes the gap in the numbering.
void remove_replaced(db::connection& conn, const replacement_spec& r, const QString& header_table, int company,
                     const db::xml_rowset& head, int row) {
    // The key columns are compared trimmed on both sides, so padding does not keep a definition
    // from being recognised.
    QString where = QStringLiteral("company = ?");
    QVariantList params{company};
    for (const QString& c : r.match) {
        where += QStringLiteral(" AND TRIM(") + db::identifier(c) + QStringLiteral(") = ?");
        params << trimmed_text(head.value(row, c));
    }
    const QVariant found = conn.scalar(QStringLiteral("SELECT MIN(serial) FROM ") + db::identifier(header_table) +
                                           QStringLiteral(" WHERE ") + where,
                                       params);
    // No such definition means that the row is new: nothing is deleted and no number moves.
    if (found.isNull())
        return;
    const qint64 replaced = number_of(found);
    // Headers and lines share the serial, so the same delete serves every table in the list, the
    // header table included.
    for (const QString& table : r.serial_tables)
        conn.exec(QStringLiteral("DELETE FROM ") + db::identifier(table) +
                      QStringLiteral(" WHERE company = ? AND serial = ?"),
                  {company, replaced});
    if (!r.part_table.isEmpty())
        conn.exec(QStringLiteral("DELETE FROM ") + db::identifier(r.part_table) +
                      QStringLiteral(" WHERE company = ? AND TRIM(part) = ?"),
                  {company, trimmed_text(head.value(row, QStringLiteral("part")))});
    // Each table is moved by the same step so that lines stay with their headers: after number 4
    // is removed, 5 becomes 4 and 6 becomes 5. Because the numbers move, the serial has to be
    // looked up afresh for each header row and can't be collected beforehand.
    for (const QString& table : r.serial_tables)
        conn.exec(QStringLiteral("UPDATE ") + db::identifier(table) +
                      QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                  {company, replaced});
}

}  // namespace

void write_import(db::connection& conn, const schema::catalogue& tables, const set_spec& set, int company,
                  const std::vector<db::xml_rowset>& files, bool replace) {
    const QString& header_table = set.files.front().table;
    const db::xml_rowset& head = files.at(0);
    // The set's first number is its smallest header number.
    qint64 first = 0;
    // The smallest number is searched for here, without relying on the rows being sorted. With no
    // header rows it stays 0.
    for (size_t r = 0; r < head.rows.size(); ++r) {
        const qint64 n = number_of(head.value(static_cast<int>(r), serial_column));
        first = r == 0 ? n : std::min(first, n);
    }
    // The lock has to cover the removals, the reading of the largest number and the inserts;
    // another import in between could take the same serials.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(header_table));
    if (replace && set.replacement)
        for (size_t r = 0; r < head.rows.size(); ++r)
            remove_replaced(conn, *set.replacement, header_table, company, head, static_cast<int>(r));
    // This is read after the removals, which lower the numbers in use; read earlier, it would
    // leave a gap in front of the imported rows. An empty table gives 1.
    const qint64 next =
        number_of(conn.scalar(QStringLiteral("SELECT MAX(serial) FROM ") + db::identifier(header_table) +
                                  QStringLiteral(" WHERE company = ?"),
                              {company})) +
        1;
    for (size_t f = 0; f < set.files.size(); ++f) {
        const db::xml_rowset& rows = files.at(f);
        const QString& table = set.files[f].table;
        // The file's columns the active table has, in the file's order.
        QStringList active;
        for (const QString& c : conn.sql().columns_of(conn, table))
            active << c.toLower();
        std::vector<int> taken;
        std::vector<const schema::column*> declarations;
        QStringList names;
        for (size_t c = 0; c < rows.columns.size(); ++c) {
            // A column is skipped when the table lacks it, when its name is not a plain one, since
            // it becomes part of the SQL text, or when it was already taken: of two columns with
            // one name the first counts.
            const QString name = rows.columns[c].name.toLower();
            if (!active.contains(name) || !db::is_plain_name(name) ||
                std::find_if(taken.begin(), taken.end(), [&](int i) {
                    return rows.columns[static_cast<size_t>(i)].name.compare(name, Qt::CaseInsensitive) == 0;
                }) != taken.end())
                continue;
            // taken, declarations and names grow together, so entry i of each describes the same
            // column.
            taken.push_back(static_cast<int>(c));
            declarations.push_back(declared(tables, table, name));
            names << db::identifier(name);
        }
        // A file without the company column still gives its rows to the
        // active company.
        const bool add_company = active.contains(company_column) && !names.contains(db::identifier(company_column));
        // The company goes at the end of the names, and its value is therefore added last for each
        // row below.
        if (add_company)
            names << db::identifier(company_column);
        // Without a common column there is nothing to insert, so this file is passed over and the
        // next one is still written.
        if (names.isEmpty())
            continue;
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        db::statement insert(conn, QStringLiteral("INSERT INTO ") + db::identifier(table) + QStringLiteral(" (") +
                                       names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                       marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (const QVariantList& row : rows.rows) {
            QVariantList values;
            for (size_t i = 0; i < taken.size(); ++i) {
                const QString& name = rows.columns[static_cast<size_t>(taken[i])].name;
                QVariant v = row.value(taken[i]);
                // All serials move by one distance. If 20 is the largest number in use, next is
                // 21, and file headers 5, 7 and 8 become 21, 23 and 24: gaps stay, and a line
                // numbered 7 follows its header to 23. The company always becomes the active one,
                // whatever the file names.
                if (name.compare(serial_column, Qt::CaseInsensitive) == 0 ||
                    (f == 0 && set.renumbered.contains(name, Qt::CaseInsensitive)))
                    v = next + (number_of(v) - first);
                else if (name.compare(company_column, Qt::CaseInsensitive) == 0)
                    v = company;
                else if (f == 0 && set.zeroed.contains(name, Qt::CaseInsensitive))
                    v = 0;
                // The replaced values pass through the same conversion as the file's own, so they
                // too take the column's type.
                values << stored_value(v, declarations[i]);
            }
            if (add_company)
                values << company;
            insert.exec(values);
        }
    }
    // Nothing is committed before all files are written, so an error in a later file does not
    // leave headers without their lines.
    t.commit();
}

}  // namespace production::transfer
