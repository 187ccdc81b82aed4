/*
 * Finds out whether a part is referred to by another record and words the notice for the first use
 * it meets. Every referring table has a probe, a function that runs one query limited to one row
 * and returns either a notice or nothing; plain() and labelled() make the ordinary ones, and
 * tables needing a join or a choice by document kind have their own. part_in_use() runs the probes
 * in list order and stops at the first notice, so the order decides what the user is told.
 * Database errors aren't caught here and reach the caller.
 */
#include "stock/part_usage.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "stock/part_texts.h"

#include <functional>

namespace stock {
namespace {

// Two carriage returns, which leave an empty line between the headline and the label.
const QString breaks = QStringLiteral("\r\r");

// A headline with a label and the value of a column of the row found.
QString quoted(const QString& headline, const QString& label, const QVariant& value, bool trim = false) {
    // A null or number column becomes text here; a null gives an empty string, so the notice then
    // ends with its label.
    QString v = value.toString();
    if (trim)
        v = v.trimmed();
    return headline + breaks + label + v;
}

using probe = std::function<std::optional<QString>(db::connection&, const QString&, int)>;

// The first row of `table` whose part column holds the code; `alt` is a
// second column that counts as well.
db::row_set first_row(db::connection& conn, const QString& table, const QString& columns, const QString& code,
                      int company, const QString& alt = {}) {
    // Table and column names are joined into the statement because SQL can't bind names; they come
    // from the literals in this source. The code and the company are bound as values.
    QString where = QStringLiteral("part = ?");
    QVariantList values{code};
    // With a second column the code is bound twice, once per question mark. The brackets around
    // the OR matter: without them the company condition would apply to the second column alone,
    // and rows of other companies would match the first.
    if (!alt.isEmpty()) {
        where = QStringLiteral("(part = ? OR ") + alt + QStringLiteral(" = ?)");
        values << code;
    }
    // Comes last because the company condition stands last. With alt the values are code, code,
    // company; without it code, company.
    values << company;
    // top(1) supplies the database's own wording for a limit of one row and stands at the end of
    // the statement. No order is asked for, so with several matching rows the database decides
    // which one is quoted.
    return conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                          where + QStringLiteral(" AND company = ?") + conn.sql().top(1),
                      values);
}

// Makes a probe that reports the bare headline. The query selects `part` just to have a column;
// what counts is whether a row came back. Table name and headline are copied into the lambda,
// which outlives this call.
probe plain(const char* table, const QString& headline) {
    return [table = QString::fromLatin1(table), headline](db::connection& conn, const QString& code,
                                                         int company) -> std::optional<QString> {
        if (first_row(conn, table, QStringLiteral("part"), code, company).record_count() == 0)
            return std::nullopt;
        return headline;
    };
}

// Makes a probe that also quotes `column` of the row found. `alt` names a second column in which
// the code counts as a use; null becomes an empty string, which first_row() takes as no second
// column.
probe labelled(const char* table, const QString& headline, const QString& label, const char* column,
               const char* alt = nullptr, bool trim = false) {
    // The plain copy capture takes headline, label and trim; the three names are turned from
    // character pointers into strings of the lambda's own.
    return [=, table = QString::fromLatin1(table), column = QString::fromLatin1(column),
            alt = alt ? QString::fromLatin1(alt) : QString()](db::connection& conn, const QString& code,
                                                              int company) -> std::optional<QString> {
        const db::row_set r = first_row(conn, table, column, code, company, alt);
        if (r.record_count() == 0)
            return std::nullopt;
        return quoted(headline, label, r.field(0), trim);
    };
}

// Needs its own probe because the headline depends on the row: field 0 is the serial that is
// quoted, field 1 the kind that picks the text.
std::optional<QString> stock_book(db::connection& conn, const QString& code, int company) {
    const db::row_set r =
        first_row(conn, QStringLiteral("stock_book_radif"), QStringLiteral("serial, no_sanad"), code, company);
    if (r.record_count() == 0)
        return std::nullopt;
    // A null or unreadable kind turns into 0 and so takes the general headline; the part still
    // counts as used.
    const int kind = r.field(1).toInt();
    // A kind the store programs may add later still counts as a use.
    const QString headline = kind == 1   ? use_stock_book_radif_0
                             : kind == 2 ? use_stock_book_radif_1
                                         : QStringLiteral(" كد كالا در اسناد انبار داراي گردش ميباشد ");
    return quoted(headline, use_stock_book_radif_2, r.field(0));
}

// Covers sales, purchases, their proformas and returns, which share one table of lines and are
// told apart by no_sanad.
std::optional<QString> sale_book(db::connection& conn, const QString& code, int company) {
    // The join fetches the invoice number from the document's head. Serial, kind and company
    // together link a line to its head, and a line without a head isn't found.
    const db::row_set r = conn.query(
        QStringLiteral("SELECT r.serial, r.no_sanad, b.factor FROM sale_book_radif r JOIN sale_book b"
                       " ON b.serial = r.serial AND b.no_sanad = r.no_sanad AND b.company = r.company"
                       " WHERE r.part = ? AND r.company = ?") +
            conn.sql().top(1),
        {code, company});
    if (r.record_count() == 0)
        return std::nullopt;
    const QVariant serial = r.field(0);
    // Kind 1, a sale, quotes the invoice number from the head; the other kinds quote the serial. A
    // sale with serial 40 and factor 1205 is thus reported as 1205.
    switch (r.field(1).toInt()) {
    case 1:
        return quoted(use_sale_book_radif_0, use_sale_book_radif_1, r.field(2));
    case 2:
        return quoted(use_sale_book_radif_2, use_sale_book_radif_3, serial);
    case 3:
        return quoted(use_sale_book_radif_4, use_sale_book_radif_5, serial);
    case 4:
        return quoted(use_sale_book_radif_6, use_sale_book_radif_7, serial);
    case 5:
    case 7:
        return quoted(use_sale_book_radif_8, use_sale_book_radif_9, serial);
    case 6:
    case 8:
        return quoted(use_sale_book_radif_10, use_sale_book_radif_11, serial);
    default:
        // An unlisted kind still blocks the part, under a headline that speaks of purchase and
        // sale in general.
        return quoted(QStringLiteral(" كد كالا در اسناد خريد و فروش داراي گردش ميباشد "), use_sale_book_radif_9, serial);
    }
}

// Differs from stock_book() and sale_book() in its last case: there an unknown kind counts as a
// use, here it doesn't.
std::optional<QString> budget(db::connection& conn, const QString& code, int company) {
    // Only the first budget row decides; a kind outside the three forecasts
    // is no use of the part.
    const db::row_set r = first_row(conn, QStringLiteral("bojeh_stock"), QStringLiteral("no_sanad"), code, company);
    if (r.record_count() == 0)
        return std::nullopt;
    switch (r.field(0).toInt()) {
    case 1:
        return use_bojeh_stock_0;
    case 2:
        return use_bojeh_stock_1;
    case 3:
        return use_bojeh_stock_2;
    default:
        return std::nullopt;
    }
}

// The lines table holds just the contract's serial, so the number the user knows is joined from
// gharar_sanad by serial and company.
std::optional<QString> contract(db::connection& conn, const QString& code, int company) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT g.number FROM gharar_sanad_part p JOIN gharar_sanad g"
                                  " ON g.serial = p.serial AND g.company = p.company"
                                  " WHERE p.part = ? AND p.company = ?") +
                       conn.sql().top(1),
                   {code, company});
    if (r.record_count() == 0)
        return std::nullopt;
    return quoted(use_gharar_sanad_part_0, use_gharar_sanad_part_1, r.field(0));
}

// Built on the first call and kept for the life of the program. A table that comes to refer to
// parts needs an entry here, or its parts count as free; where it is put decides which notice
// wins. A part found in both sale_price and stock_book_radif is reported under sale_price, which
// stands earlier.
const std::vector<probe>& probes() {
    static const std::vector<probe> list = {
        plain("sale_porsant_radif", use_sale_porsant_radif_0),
        plain("sale_takhfif", use_sale_takhfif_0),
        plain("sale_price", use_sale_price_0),
        plain("tolid_cloth_oto", use_tolid_cloth_oto_0),
        plain("tolid_cloth_nakh", use_tolid_cloth_nakh_0),
        plain("tolid_cloth_malzom", use_tolid_cloth_malzom_0),
        plain("tolid_cloth_dokht_riz", use_tolid_cloth_dokht_riz_0),
        plain("tolid_cloth_dokht", use_tolid_cloth_dokht_0),
        plain("tolid_cloth_boresh_cloth", use_tolid_cloth_boresh_cloth_0),
        plain("tolid_cloth_boresh", use_tolid_cloth_boresh_cloth_0),
        labelled("stock_request_radif", use_stock_request_radif_0, use_stock_request_radif_1, "serial"),
        labelled("sale_request_radif", use_sale_request_radif_0, use_sale_request_radif_1, "serial"),
        // The purchase request's number follows its headline on one line.
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const db::row_set r =
                first_row(conn, QStringLiteral("kharid_request_radif"), QStringLiteral("serial"), code, company);
            if (r.record_count() == 0)
                return std::nullopt;
            return use_kharid_request_radif_0 + r.field(0).toString();
        },
        stock_book,
        sale_book,
        labelled("stock_part_mix", use_stock_part_mix_0, use_stock_part_mix_1, "serial"),
        labelled("amval_sanad", use_amval_sanad_0, use_amval_sanad_1, "label", nullptr, true),
        budget,
        contract,
        labelled("stock_to_stock_radif", use_stock_to_stock_radif_0, use_stock_to_stock_radif_1, "serial"),
        labelled("stock_movagat_radif", use_stock_movagat_radif_0, use_stock_movagat_radif_1, "serial"),
        plain("stock_gardan", use_stock_gardan_0),
        labelled("sale_mavad", use_sale_mavad_0, use_sale_mavad_1, "part", "part_mavad"),
        labelled("tolid_generate", use_tolid_generate_0, use_tolid_generate_1, "tolid"),
        plain("tolid_generate_mavad", use_tolid_generate_mavad_0),
        labelled("tolid_product", use_tolid_product_0, use_tolid_product_1, "part"),
        plain("tolid_product_mavad", use_tolid_product_mavad_0),
        labelled("stock_part_similar", use_stock_part_similar_0, use_stock_part_similar_1, "part", "part_similar"),
        labelled("tolid_program", use_tolid_program_0, use_tolid_program_1, "part"),
        labelled("tolid_program_month", use_tolid_program_month_0, use_tolid_program_month_1, "part"),
        labelled("tolid_product_kayf", use_tolid_product_kayf_0, use_tolid_product_kayf_1, "part"),
        plain("tolid_product_kayf_mavad", use_tolid_product_kayf_mavad_0),
        plain("tolid_daily_gelvar", use_tolid_daily_gelvar_0),
        plain("tolid_product_period", use_tolid_product_period_0),
        labelled("tolid_product_doreh", use_tolid_product_doreh_0, use_tolid_product_doreh_1, "part"),
        plain("tolid_product_mavad_doreh", use_tolid_product_mavad_doreh_0),
        plain("tolid_machine_radif", use_tolid_machine_radif_0),
    };
    return list;
}

}  // namespace

// A free part costs a query for every probe, a used one just those up to the first hit. The code
// is compared as given, without trimming. An exception means that the answer is unknown, so
// callers must not take it for "free".
std::optional<QString> part_in_use(db::connection& conn, const QString& code, int company) {
    for (const probe& p : probes())
        if (auto notice = p(conn, code, company))
            return notice;
    return std::nullopt;
}

}  // namespace stock
