/*
 * Holds one list of document tables with their columns and types, and uses it in two ways:
 * declare_listing_tables turns each entry into a catalogue table, and listing_flag searches the
 * list to give a flag the type its column has. Because both read the same list, a type changed
 * there changes the declaration and the flag values together. Indexes are passed to the catalogue
 * after the columns, in calls of their own. declare_cash_factor_table stands apart: it builds its
 * one table directly, so listing_flag finds no entry for it.
 */
#include "schema/listing_tables.h"

#include "schema/catalogue.h"

using namespace db::types;

namespace schema {

namespace {

// `name` is a bare pointer, so it must point at text that outlives the list; the string literals
// used below do.
struct col {
    const char* name;
    db::column_type type;
    // An entry without a third value carries an invalid QVariant, which differs from a default of
    // 0 or QString(): in sale_book, `stock` passes on no value, while `batel` passes on the
    // integer 0.
    QVariant default_value = {};
};
struct tab {
    const char* name;
    std::vector<col> columns;
};

// Types as the owners of these tables keep them (the voucher's and the
// cash document's flags are one character).
const std::vector<tab>& listing_tables() {
    // Built once, on the first call, and kept until the program ends, so a caller may hold on to
    // the returned reference. One column name can have different types: `final` is char_(1) in
    // hasab_sanad, numeric(1) in sale_book and int_() in dabir_sanad. Keep each table's own type
    // rather than making them uniform.
    static const std::vector<tab> all = {
        {"hasab_sanad", {{"serial", bigint()}, {"final", char_(1)}, {"date", char_(10)}, {"company", tinyint()}}},
        {"hasab_sanad_radif",
         {{"serial", bigint()}, {"company", tinyint()}, {"debit", bigint()}, {"credit", bigint()},
          {"explain", varchar(200)}, {"projeh", varchar(5)}, {"center", varchar(5)}, {"number4", varchar(10)},
          {"number5", varchar(10)}}},
        {"hasab_hasab", {{"number", varchar(20)}, {"name", varchar(201)}, {"company", tinyint()}}},
        {"nagad_sanad",
         {{"serial", bigint()}, {"no_sanad", int_()}, {"final", char_(1)}, {"company", int_()}, {"date", char_(10)},
          {"center", varchar(5)},
          {"money_res", bigint()}, {"money_pay", bigint()}, {"projeh", varchar(5)}, {"babat", varchar(100)},
          {"person", varchar(10)}, {"vosol_date", char_(10)}, {"resead_date", char_(10)}, {"no", varchar(20)},
          {"bank_hasab", varchar(20)}, {"situation", int_()}, {"bank", int_(), 0}, {"radif", bigint()}}},
        // The bank accounts and cash boxes the cash documents name by `serial`.
        {"nagad_bank",
         {{"serial", bigint()}, {"company", int_(), 0}, {"bank", varchar(50), QString()},
          {"shoab", varchar(50), QString()}, {"num_hasab", varchar(50), QString()}, {"no_hasab", int_(), 0}}},
        {"stock_book",
         {{"serial", bigint()}, {"no_sanad", numeric(1), 0}, {"final_acc", numeric(1), 0}, {"date", char_(10)},
          {"person", varchar(10), QString()}, {"stock", varchar(5)}, {"in_out", varchar(20), QString()},
          {"company", tinyint()}}},
        {"stock_book_radif",
         {{"serial", bigint()}, {"no_sanad", numeric(1), 0}, {"company", tinyint()}, {"part", varchar(20)},
          {"center", varchar(5)}, {"projeh", varchar(5), QString()}, {"quantity", numeric(18, 2), 0},
          {"fee", numeric(15, 2), 0}, {"amount", numeric(18, 2), 0}}},
        {"sale_book",
         {{"serial", bigint()}, {"no_sanad", numeric(1)}, {"factor", varchar(20)}, {"final", numeric(1)},
          {"date", char_(10)}, {"person", varchar(10)}, {"person_sale", varchar(10)}, {"stock", varchar(5)},
          {"batel", int_(), 0}, {"by_pass", int_(), 0}, {"by_pass_amount", numeric(18, 2), 0}, {"company", tinyint()}}},
        {"sale_book_radif",
         {{"serial", bigint()}, {"no_sanad", numeric(1)}, {"company", tinyint()}, {"part", varchar(20)},
          {"date", char_(10)}, {"center", varchar(5)}, {"projeh", varchar(5), QString()},
          {"quantity", numeric(15, 2)}, {"fee", numeric(15, 2)},
          {"amount", numeric(18, 2)}, {"takhfif", numeric(18, 2)}, {"carton", numeric(15, 2)}}},
        {"dabir_sanad",
         {{"daftar_num", int_()}, {"no_sanad", int_()}, {"final", int_()}, {"company", tinyint()},
          {"daftar_date", char_(10)}, {"mozoh", varchar(200)}, {"vahead_gir", varchar(50)}, {"gir", varchar(10)},
          {"vahead_faras", varchar(50)}, {"faras", varchar(10)}, {"peavast", varchar(50)}, {"nameh_date", char_(10)},
          {"nameh_num", varchar(20)}, {"projeh", varchar(5), QString()}}},
    };
    return all;
}

}  // namespace

// Looks the column up by table and name and lets its declared type decide the result. For
// hasab_sanad and `final`, a char_(1) column, flag 1 becomes the string "1"; for sale_book and
// `final`, a numeric(1) column, it stays the integer 1. The text is not cut to the column's width,
// so flags for one-character columns must be 0 to 9.
QVariant listing_flag(const QString& table_name, const QString& column, int flag) {
    for (const tab& t : listing_tables())
        if (table_name == QLatin1String(t.name))
            for (const col& c : t.columns)
                if (column == QLatin1String(c.name) && c.type.is_text())
                    return QString::number(flag);
    // Reached for a numeric column, but also for a table or column that the list does not hold, so
    // a misspelt name gives an integer and no error.
    return flag;
}

void declare_listing_tables(catalogue& cat) {
    for (const tab& t : listing_tables()) {
        table d(QString::fromLatin1(t.name));
        for (const col& c : t.columns)
            d.col(QString::fromLatin1(c.name), c.type, c.default_value);
        // Only columns are added here. The calls after the loop pass some of the same table names
        // again with nothing but an index, so they count on the catalogue joining declarations
        // that share a name.
        cat.add(d);
    }
    // The listings name each line's accounts by a look-up per line: without
    // the key the server scans the chart once per voucher line.
    cat.add(table(QStringLiteral("hasab_hasab"))
                .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
    // A voucher's lines are joined to it by its number; without the keys a
    // server that has not yet gathered its statistics joins them row by row.
    for (const char* t : {"hasab_sanad", "hasab_sanad_radif"})
        cat.add(table(QString::fromLatin1(t))
                    .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")}));
}

// The invoices a cash document settles, as the cash views and the dashboard read them.
void declare_cash_factor_table(catalogue& cat) {
    using namespace db::types;
    table factor(QStringLiteral("nagad_sanad_factor"));
    // The index is on `serial` alone, without the company that leads the voucher indexes above, so
    // it serves a search by document number but not one by company only.
    factor.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("no_sanad"), bigint(), 0)
        .req(QStringLiteral("forosh"), varchar(20), QString())
        .req(QStringLiteral("kharid"), varchar(20), QString())
        .req(QStringLiteral("number_check"), varchar(50), QString())
        .req(QStringLiteral("amount"), bigint(), 0)
        .req(QStringLiteral("year"), int_(), 0)
        .req(QStringLiteral("no_kharid_forosh"), int_(), 0)
        .req(QStringLiteral("vagozar"), int_(), 0)
        .col(QStringLiteral("company"), int_(), 0)
        .idx(QStringLiteral("serial"), {QStringLiteral("serial")});
    cat.add(factor);
}

}  // namespace schema
