/*
 * Declares the tables the centre windows work with and answers what type a column has. One static
 * list describes the other programs' tables and serves both purposes: `declare_center_tables`
 * turns it into catalogue entries, and `declared_type` searches it so that `flag_value` can give a
 * flag the form its column holds. The centre's own tables are written out by hand in
 * `declare_center_tables` and are not part of that list. A column added to the list therefore
 * reaches the catalogue and the type lookup together.
 */
#include "base_data/centers/center_tables.h"

#include "schema/catalogue.h"
#include "schema/request_tables.h"

#include <QVariant>

using namespace db::types;
using schema::table;

namespace centers {
namespace {

// One entry of the list below. The names are plain literals, turned into QString or compared as
// Latin-1 where they are used, so they must stay within Latin-1.
struct declared_table {
    const char* name;
    std::vector<declared_column> columns;
};

// Five characters hold both the three-digit codes and the widened five-digit ones. Centre columns
// use this type, except center_sale in sale_request, which is declared as varchar(10).
const db::column_type code_type = varchar(5);

// The other programs' tables as far as the centre windows use them: each
// has its centre column (`center`, or `center_sale` in sale_request) and
// `company`, and the columns the use checks, the activity summary and the
// code change read. Their owners declare the rest.
const std::vector<declared_table>& referring_tables() {
    // A column has two to four parts: name, type, default, required. With two parts the default is
    // an invalid QVariant and the column is not required, as for no_sanad in sale_book; in
    // stock_book the same column has a third part and defaults to 0; name in person_person has a
    // fourth and is required. The type of `final` differs from table to table (char_(1) in
    // hasab_sanad, tinyint in bojeh_takhsis, varchar(1) in gharar_sanad), so code that compares it
    // should get its value from `flag_value`.
    static const std::vector<declared_table> all = {
        {"hasab_sanad", {{"serial", bigint()}, {"final", char_(1)}, {"date", char_(10)}, {"company", tinyint()}}},
        {"hasab_sanad_radif",
         {{"serial", bigint()}, {"center", code_type}, {"company", tinyint()}, {"debit", bigint()},
          {"credit", bigint()}, {"explain", varchar(200)}, {"projeh", varchar(5)}, {"number4", varchar(10)},
          {"number5", varchar(10)}}},
        {"nagad_sanad",
         {{"serial", bigint()}, {"no_sanad", int_()}, {"final", char_(1)}, {"center", code_type}, {"company", int_()},
          {"date", char_(10)}, {"money_res", bigint()}, {"money_pay", bigint()}, {"projeh", varchar(5)},
          {"babat", varchar(100)}, {"person", varchar(10)}, {"vosol_date", char_(10)}, {"resead_date", char_(10)},
          {"no", varchar(20)}, {"bank_hasab", varchar(20)}, {"situation", int_()}}},
        {"bojeh_takhsis", {{"center", code_type}, {"company", tinyint()}, {"final", tinyint()}}},
        {"bojeh_takhsis_edit", {{"serial", bigint()}, {"center", code_type}, {"company", tinyint()}}},
        {"bojeh_stock", {{"no_sanad", numeric(1)}, {"final", tinyint()}, {"center", code_type}, {"company", tinyint()}}},
        {"stock_book",
         {{"serial", bigint()}, {"no_sanad", numeric(1), 0}, {"final", numeric(1), 0}, {"final_acc", numeric(1), 0},
          {"date", char_(10)}, {"person", varchar(10), QString()}, {"stock", varchar(5)},
          {"in_out", varchar(20), QString()}, {"company", tinyint()}}},
        {"stock_book_radif",
         {{"serial", bigint()}, {"no_sanad", numeric(1), 0}, {"center", code_type}, {"company", tinyint()},
          {"part", varchar(20)}, {"projeh", varchar(5), QString()}, {"quantity", numeric(18, 2), 0},
          {"fee", numeric(15, 2), 0}, {"amount", numeric(18, 2), 0}}},
        {"stock_movagat", {{"serial", bigint()}, {"no_sanad", numeric(1)}, {"final", numeric(1)}, {"company", tinyint()}}},
        {"stock_movagat_radif", {{"serial", bigint()}, {"center", code_type}, {"company", tinyint()}}},
        {"sale_request", {{"serial", int_()}, {"final", tinyint()}, {"center_sale", varchar(10)}, {"company", tinyint()}}},
        {"sale_request_radif", {{"serial", int_()}, {"center", code_type}, {"company", tinyint()}}},
        {"sale_book",
         {{"serial", bigint()}, {"no_sanad", numeric(1)}, {"factor", varchar(20)}, {"final", numeric(1)},
          {"center", code_type}, {"date", char_(10)}, {"person", varchar(10)}, {"person_sale", varchar(10)},
          {"stock", varchar(5)}, {"company", tinyint()}}},
        {"sale_book_radif",
         {{"serial", bigint()}, {"no_sanad", numeric(1)}, {"center", code_type}, {"company", tinyint()},
          {"part", varchar(20)}, {"quantity", numeric(15, 2)}, {"fee", numeric(15, 2)}, {"amount", numeric(18, 2)},
          {"takhfif", numeric(18, 2)}, {"carton", numeric(15, 2)}}},
        {"dabir_sanad",
         {{"daftar_num", int_()}, {"no_sanad", int_()}, {"final", int_()}, {"center", code_type},
          {"company", tinyint()}, {"daftar_date", char_(10)}, {"mozoh", varchar(200)}, {"vahead_gir", varchar(50)},
          {"gir", varchar(10)}, {"vahead_faras", varchar(50)}, {"faras", varchar(10)}, {"peavast", varchar(50)},
          {"nameh_date", char_(10)}, {"nameh_num", varchar(20)}}},
        {"gharar_sanad", {{"number", varchar(20)}, {"final", varchar(1)}, {"center", code_type}, {"company", tinyint()}}},
        {"amval_sanad",
         {{"label", varchar(20)}, {"final", varchar(1)}, {"center", code_type}, {"company", tinyint()},
          {"part", varchar(20)}, {"kharid_price", bigint()}, {"tamam", bigint()}, {"date", char_(10)}}},
        {"amval_situation", {{"label", varchar(20)}, {"center", code_type}, {"company", tinyint()}}},
        {"tolid_generate", {{"serial", bigint()}, {"final", int_(), 0}, {"center", code_type}, {"company", tinyint()}}},
        {"person_person",
         {{"person", varchar(20), QString(), true}, {"final", int_()}, {"center", code_type}, {"company", int_()},
          {"name", varchar(20), QString(), true}, {"family", varchar(30), QString(), true}, {"cart", varchar(20)}, {"father", varchar(20)},
          {"number_id", varchar(20)}}},
        {"person_hogog", {{"person", varchar(20)}, {"center", code_type}, {"company", tinyint()}}},
        {"person_work_add_work", {{"person", varchar(20)}, {"center", code_type}, {"company", tinyint()}}},
        {"person_work_carcard", {{"person", varchar(20)}, {"center", code_type}, {"company", tinyint()}}},
        // Tables that only the code change rewrites.
        {"monshi_rozaneh", {{"center", code_type}, {"company", tinyint()}}},
        {"hasab_sanad_daily_radif", {{"center", code_type}, {"company", tinyint()}}},
        {"hasab_sanad_month_radif", {{"center", code_type}, {"company", tinyint()}}},
        {"nagad_tankhah", {{"center", code_type}, {"company", tinyint()}}},
        {"nagad_sorat", {{"center", code_type}, {"company", tinyint()}}},
        {"stock_to_stock_radif", {{"center", code_type}, {"company", tinyint()}}},
        {"stock_product_generate", {{"center", code_type}, {"company", tinyint()}}},
        {"sale_control_center", {{"center", code_type}, {"company", tinyint()}}},
        {"amval_asset", {{"center", code_type}, {"company", tinyint()}}},
        {"tolid_over", {{"center", code_type}, {"company", tinyint()}}},
        {"person_adding_public", {{"center", code_type}, {"company", tinyint()}}},
        {"person_aman_work", {{"center", code_type}, {"company", tinyint()}}},
        {"person_menus_public", {{"center", code_type}, {"company", tinyint()}}},
        {"person_bimeh_old", {{"center", code_type}, {"company", tinyint()}}},
        // The ledger accounts: the account check of the card and the
        // collection numbers of the collections.
        {"hasab_hasab",
         {{"number", varchar(20)}, {"name", varchar(201)}, {"taf_ok", int_(), 1},
          {"company", tinyint()}}},
    };
    return all;
}

}  // namespace

// Walks the list and returns the first column whose table and name both match exactly, case
// included. For example, hasab_sanad and final give char_(1), and sale_request and center_sale
// give varchar(10). Only `referring_tables()` is searched, so a table written out by hand in
// `declare_center_tables` gets the int below.
db::column_type declared_type(const QString& table_name, const QString& column) {
    for (const declared_table& t : referring_tables())
        if (table_name == QLatin1String(t.name))
            for (const declared_column& c : t.columns)
                if (column == QLatin1String(c.name))
                    return c.type;
    // Reached for an unlisted table and also for a listed table without that column, such as
    // center in sale_request. Nothing is reported, so a misspelt name looks like an int column.
    return int_();
}

// Gives the flag as text or as a number, whichever the column stores, so that a query need not
// rely on the database to convert it. Flag 1 becomes the string "1" for final in hasab_sanad and
// stays the number 1 for final in bojeh_takhsis.
QVariant flag_value(const QString& table_name, const QString& column, int flag) {
    // The text is the plain decimal form, so a one-character column has room for the flags 0 to 9
    // only.
    if (declared_type(table_name, column).is_text())
        return QString::number(flag);
    // Also the path for an undeclared column, because `declared_type` answers int for it.
    return flag;
}

// Adds the centre's own tables first, then one table for each list entry, then the request tables,
// and last two more columns of hasab_hasab.
void declare_center_tables(schema::catalogue& cat) {
    // One row per centre and company. Neither code nor name has a unique
    // key: the card checks both again under its write lock.
    table c(QStringLiteral("center"));
    // The first three columns have no default, so an insert has to supply company, code and name;
    // the rest can be left out. The four account columns are as long as number in hasab_hasab. A
    // row inserted without `active` counts as active, since the default is 1.
    c.col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("center_code"), code_type)
        .col(QStringLiteral("center_name"), varchar(30))
        .col(QStringLiteral("center_tabag"), varchar(20), QString())
        .col(QStringLiteral("center_group"), varchar(20), QString())
        .col(QStringLiteral("taf1"), varchar(20), QString())
        .col(QStringLiteral("moein1"), varchar(20), QString())
        .col(QStringLiteral("taf2"), varchar(20), QString())
        .col(QStringLiteral("moein2"), varchar(20), QString())
        .col(QStringLiteral("center_attach"), varchar(1000), QString())
        .col(QStringLiteral("active"), int_(), 1);
    // Written by the other programs only; the card keeps them on an edit.
    for (const char* other : {"center_debit", "center_credit", "center_tolid", "center_sale", "center_mali",
                              "center_atabar", "center_dollar"})
        c.col(QString::fromLatin1(other), bigint(), 0);
    // Stands outside the loop because it is text, while the loop declares bigint columns that
    // default to 0.
    c.col(QStringLiteral("center_no_dollar"), varchar(20), QString());
    // The index is on the code alone, without company, so the same code in two companies shares
    // one index value and a query still has to filter by company.
    c.idx(QStringLiteral("center_code"), {QStringLiteral("center_code")});
    c.idx(QStringLiteral("center_name"), {QStringLiteral("center_name")});
    cat.add(c);

    // A collection is the rows of one serial: one row per line, the name
    // and notes repeated on each; no key, lines may repeat a centre.
    cat.add(table(QStringLiteral("center_collection"))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("name"), varchar(30))
                .col(QStringLiteral("center"), code_type, QStringLiteral("0"))
                .col(QStringLiteral("radif"), bigint(), 0)
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .col(QStringLiteral("company"), tinyint())
                .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
    // Here `active` is the company's option and not the state of a centre: it defaults to 0, the
    // option off, whereas `active` in the center table defaults to 1.
    cat.add(table(QStringLiteral("center_setup"))
                .col(QStringLiteral("company"), tinyint(), 1)
                .col(QStringLiteral("active"), tinyint(), 0)
                .col(QStringLiteral("serial_width"), bigint(), 3));
    // Holds a centre code, so it is also in `move_list()` and a code change rewrites its rows.
    cat.add(table(QStringLiteral("center_list_tolid"))
                .col(QStringLiteral("center"), code_type, QString())
                .col(QStringLiteral("company"), tinyint()));

    // Turns each list entry into a catalogue table, column by column in the order listed.
    for (const declared_table& t : referring_tables()) {
        table d(QString::fromLatin1(t.name));
        // Starts again at false for each table, so one table's centre column cannot give the next
        // one an index.
        bool has_center = false;
        for (const declared_column& col : t.columns) {
            // The default is passed on in both branches; only the choice between `req` and `col`
            // depends on the flag.
            if (col.required)
                d.req(QString::fromLatin1(col.name), col.type, col.default_value);
            else
                d.col(QString::fromLatin1(col.name), col.type, col.default_value);
            // Matches the exact name only: center_sale does not count, so sale_request gets no
            // centre index, and neither does hasab_sanad, whose centres are on its lines.
            has_center = has_center || QLatin1String(col.name) == QLatin1String("center");
        }
        // The code change looks for one code within one company, which is what this pair of
        // columns serves. The index names company without testing for it, so a list entry with a
        // center column must declare company as well.
        if (has_center)
            d.idx(QStringLiteral("center"), {QStringLiteral("center"), QStringLiteral("company")});
        cat.add(d);
    }
    // The goods and purchase requests and their lines are the request
    // tables' own.
    schema::declare_request_tables(cat);
    // The loop has already added hasab_hasab with the columns of the list; this second entry
    // brings two more. They are not in `referring_tables()`, so `declared_type` reaches its int
    // fallback for both.
    cat.add(table(QStringLiteral("hasab_hasab"))
                .req(QStringLiteral("level_hasab"), tinyint(), 0)
                .col(QStringLiteral("center_collection"), int_(), 0));
}

}  // namespace centers
