/*
 * Reads sales and purchase documents by putting SQL together from shared pieces: the head's
 * columns, the line's columns, the join between them and the sort order. sale_list_book uses them
 * all in one result, while sale_list_book_first_head and each_sale_list_book_line split the same
 * result into one head and a run of lines. Since the pieces are shared, a column or join changed
 * in one place changes in each reader that uses it. The item serial numbers have a fixed query of
 * their own. declare_sale_book_tables declares the document columns these queries read, partly
 * through declare_listing_tables.
 */
#include "schema/sale_book_routines.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/joined_names.h"
#include "schema/listing_tables.h"

using namespace db::types;

namespace schema {
namespace {

using joined::company_match;
using joined::name_of;

// A partner's full name: family, name and title, each trimmed, joined by
// single blanks.
QString partner_name(const db::dialect& sql, const char* value) {
    // Each part is coalesced before joining, because a null part could otherwise make the whole
    // name null. The blanks are put in even beside an empty part: family "A", no name and title
    // "T" give "A", two blanks and "T".
    const QString joined = sql.concat({QStringLiteral("trim(coalesce(x.family, ''))"), QStringLiteral("' '"),
                                       QStringLiteral("trim(coalesce(x.name, ''))"), QStringLiteral("' '"),
                                       QStringLiteral("trim(coalesce(x.laghab, ''))")});
    // max() keeps the sub-query to one value should several partners share a code, and gives null
    // when none matches, which coalesce turns into ''. `value` is put into the text as SQL, so it
    // must be a column such as s.person, not data. The sub-query reads s.company, so the outer
    // query must call its head `s`.
    return QStringLiteral("coalesce((SELECT max(") + joined +
           QStringLiteral(") FROM file_person x WHERE x.serial = %1 AND x.company = s.company), '')")
               .arg(QLatin1String(value));
}

// A partner's kind (`no_person`: 1 natural, 2 legal); 0 where the code
// names nobody.
QString partner_kind(const char* value) {
    // Uses the same look-up as partner_name, so the same rules hold for `value` and for the alias
    // `s`.
    return QStringLiteral("coalesce((SELECT max(x.no_person) FROM file_person x WHERE x.serial = %1 "
                          "AND x.company = s.company), 0)")
        .arg(QLatin1String(value));
}

// The head's columns of sale_list_book, names beside the codes, over a head
// `s`.
QString head_columns(const db::dialect& sql) {
    // Both sale_list_book and sale_list_book_first_head select this text, so it may refer to `s`
    // only: the second has no line `sr` in its outer query.
    return QStringLiteral("s.serial, s.no_sanad, s.factor, s.date, s.attach, s.final, s.in_out, s.control_green, "
                          "s.control_red, s.person, ") +
           partner_name(sql, "s.person") + QStringLiteral(" AS person_name, ") + partner_kind("s.person") +
           QStringLiteral(" AS no_person, s.person_sale, ") + partner_name(sql, "s.person_sale") +
           QStringLiteral(" AS person_sale_name, ") + partner_kind("s.person_sale") +
           QStringLiteral(" AS no_person_sale, s.tayid, s.person_sale2, s.person_sale3, s.person_sale4, "
                          "s.person_atabar, s.person_sale_atabar, s.request, s.request_stock, s.center_sale, ") +
           name_of("center", "center_name", "center_code", "s.center_sale") +
           QStringLiteral(" AS center_name, s.stock, ") + name_of("stock_stock", "name", "serial", "s.stock") +
           QStringLiteral(" AS stock_name, s.moein, s.name_driver, s.car_driver, s.num_distribute, s.date_distribute, "
                          "s.date_pool, s.num_gomrok, s.num_barnameh, s.nasab, s.by_pass, s.batel, s.hasab, "
                          "s.sanad_stock, s.taxid");
}

// The line's columns of sale_list_book, over a line `sr` of a head `s`.
QString line_columns() {
    // The order here is a contract with sale_line_column in the header, whose values are positions
    // in this list: radif is 0, part_name 2, quantity 3 and description 23. A column added or
    // moved here must be added or moved there as well, or readers by position take the wrong
    // value.
    return QStringLiteral("sr.radif, sr.part, ") + name_of("stock_part", "name", "number", "sr.part") +
           QStringLiteral(" AS part_name, sr.quantity, sr.carton, sr.fee, sr.amount, sr.takhfif_s, sr.takhfif, "
                          "sr.request_number, sr.center, sr.projeh, sr.expire_date, sr.tolid_date, sr.lot_number, "
                          "sr.dollar, sr.no_dollar, sr.dollar_convert, sr.gharar, sr.dabir, sr.no_dabir, sr.dish, "
                          "sr.dish_serial, sr.description");
}

// A document is known by company, kind and number together, so the join needs all three: number 77
// of kind 1 and number 77 of kind 2 are different documents, and joining on the number alone would
// mix their lines. The inner join also drops heads that have no lines.
const QString heads_and_lines = QStringLiteral(
    " FROM sale_book s JOIN sale_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
    "AND sr.company = s.company");
// Kind comes before number, so document 90 of kind 1 sorts ahead of document 5 of kind 2. The line
// number only settles the order inside a document.
const QString document_order = QStringLiteral("s.no_sanad, s.serial, sr.radif");

}  // namespace

db::row_set sale_list_book(db::connection& conn, const db::condition& where, int company) {
    // The text stops after the join; the condition, the company and the order are handed to
    // company_documents separately. Head columns come first, so the positions in sale_line_column
    // do not apply to these rows.
    const QString statement = QStringLiteral("SELECT ") + head_columns(conn.sql()) + QStringLiteral(", ") +
                              line_columns() + heads_and_lines;
    return joined::company_documents(conn, statement, where, company, document_order);
}

db::row_set sale_list_book_first_head(db::connection& conn, const db::condition& where, int company) {
    // The first row is found on its document's key alone; the head's
    // columns and names are read for that document only.
    QVariantList params;
    // The lines are joined even though only the head's key is selected: the condition may name
    // `sr`, and a head without a matching line must not be found. The order is the one
    // sale_list_book uses, so both agree on which document is first.
    const QString first = QStringLiteral("SELECT s.no_sanad, s.serial") + heads_and_lines +
                          company_match(where, company, params) + QStringLiteral(" ORDER BY ") +
                          document_order + conn.sql().top(1);
    // Must follow the building of `first`, in which company_match receives `params`. The inner
    // query stands ahead of the outer join in the statement, so its values come first and this
    // company, for the outer placeholder, comes last.
    params << company;
    // The names are looked up for the one head found, not for each candidate. The second top(1)
    // keeps the result to one row even if several heads carry that key, and an empty inner query
    // leaves the join with no row.
    return conn.query(QStringLiteral("SELECT ") + head_columns(conn.sql()) + QStringLiteral(" FROM (") + first +
                          QStringLiteral(") f JOIN sale_book s ON s.company = ? AND s.no_sanad = f.no_sanad "
                                         "AND s.serial = f.serial") +
                          conn.sql().top(1),
                      params);
}

void each_sale_list_book_line(db::connection& conn, const db::condition& where, int company,
                              const std::function<void(const QVariantList&)>& take) {
    QVariantList params;
    // company_match is given `params` while this text is built, so the statement has to be
    // complete before the values are passed to each_row. With no head columns selected, `radif` is
    // at position 0, as sale_line_column expects.
    const QString statement = QStringLiteral("SELECT ") + line_columns() + heads_and_lines +
                              company_match(where, company, params) + QStringLiteral(" ORDER BY ") + document_order;
    conn.each_row(statement, params, take);
}

namespace {
// Both serial number readers use this text, so their columns and order stay the same. `radif`
// sorts the entries of one line but is not among the columns returned.
const QString serials_of_document = QStringLiteral(
    "SELECT part, radif_sale, serial_in, serial_out, date1, date2, attach "
    "FROM sale_book_serial WHERE company = ? AND no_sanad = ? AND serial = ? ORDER BY radif_sale, radif");
}

db::row_set sale_book_serials(db::connection& conn, int kind, qint64 document, int company) {
    // The values must keep the order of the placeholders: company, kind, document. Company and
    // kind are both int, so swapping them would still compile but ask for another document.
    return conn.query(serials_of_document, {company, kind, document});
}

void each_sale_book_serial(db::connection& conn, int kind, qint64 document, int company,
                           const std::function<void(const QVariantList&)>& take) {
    conn.each_row(serials_of_document, {company, kind, document}, take);
}

// Declares the columns in two layers: declare_listing_tables gives those shared with the listings,
// such as `factor`, `person` and `part`, and the code below adds the others. The queries above
// need both layers. They also read file_person for partner names, which is not declared here.
void declare_sale_book_tables(catalogue& cat) {
    const QString none;
    // Ten characters, four blanks, two and two around the slashes, so the blank date exactly fills
    // a char_(10) column.
    const QString empty_date = QStringLiteral("    /  /  ");
    // The head's other columns (invoice number, date, final, partner, agent,
    // store, void, by_pass) and the line's figures are the listings'.
    declare_listing_tables(cat);
    table heads(QStringLiteral("sale_book"));
    // `serial`, `no_sanad` and `company` are in the listings' declaration too, with the same
    // types; a change to one of them has to be made in both places.
    heads.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("no_sanad"), numeric(1))
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("attach"), varchar(500), none)
        .col(QStringLiteral("in_out"), varchar(20), none)
        .col(QStringLiteral("control_red"), int_(), 0)
        .col(QStringLiteral("control_green"), int_(), 0)
        .col(QStringLiteral("moein"), varchar(20), none)
        .col(QStringLiteral("nasab"), bigint(), 0)
        .col(QStringLiteral("sanad_stock"), bigint(), 0)
        .col(QStringLiteral("hasab"), varchar(20), none)  // the voucher's tracking number, as its owner keeps it
        .col(QStringLiteral("num_distribute"), varchar(10), none)
        .col(QStringLiteral("date_distribute"), char_(10), empty_date)
        .col(QStringLiteral("date_pool"), char_(10), empty_date)
        .col(QStringLiteral("taxid"), varchar(50), none)
        .req(QStringLiteral("tayid"), bigint(), 0)
        .col(QStringLiteral("request"), bigint(), 0)
        .col(QStringLiteral("request_stock"), bigint(), 0)
        .col(QStringLiteral("center_sale"), varchar(10), none);
    // The further agents and the two credit places, partner codes as the
    // partners' code change keeps them.
    for (const char* c : {"person_sale2", "person_sale3", "person_sale4", "person_atabar", "person_sale_atabar"})
        heads.col(QString::fromLatin1(c), varchar(10));
    for (const char* c : {"name_driver", "car_driver", "num_gomrok", "num_barnameh"})
        heads.col(QString::fromLatin1(c), varchar(50), none);
    // The views find a document by its kind and number.
    heads.idx(QStringLiteral("company_kind_serial"),
              {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(heads);

    table lines(QStringLiteral("sale_book_radif"));
    // `part`, `quantity`, `carton`, `fee`, `amount`, `takhfif`, `center` and `projeh` are also
    // read by line_columns but come from the listings' declaration of this table.
    lines.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("no_sanad"), numeric(1))
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("radif"), int_(), 0)
        .col(QStringLiteral("request_number"), bigint(), 0)
        .col(QStringLiteral("expire_date"), char_(10), empty_date)
        .col(QStringLiteral("tolid_date"), char_(10), empty_date)
        .col(QStringLiteral("lot_number"), varchar(20), none)
        .col(QStringLiteral("dollar"), numeric(15, 2), 0)
        .col(QStringLiteral("no_dollar"), varchar(20), none)
        .col(QStringLiteral("dollar_convert"), numeric(15, 2), 0)
        .col(QStringLiteral("gharar"), varchar(20), none)
        .col(QStringLiteral("dabir"), int_(), 0)
        .col(QStringLiteral("no_dabir"), varchar(10), none)
        .col(QStringLiteral("dish"), varchar(50), none)
        .col(QStringLiteral("dish_serial"), varchar(50), none)
        .col(QStringLiteral("description"), varchar(100), none)
        .req(QStringLiteral("takhfif_s"), numeric(18, 2), 0)
        .idx(QStringLiteral("company_kind_serial"),
             {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(lines);

    table serials(QStringLiteral("sale_book_serial"));
    // The index covers the three columns that serials_of_document compares, in the same order, so
    // one document's rows can be found without reading the rest. `quantity` is declared but is not
    // among the columns that query returns.
    serials.req(QStringLiteral("company"), tinyint(), 0)
        .req(QStringLiteral("no_sanad"), int_(), 0)
        .req(QStringLiteral("part"), varchar(20), none)
        .req(QStringLiteral("serial"), bigint(), 0)
        .req(QStringLiteral("radif_sale"), bigint(), 0)
        .req(QStringLiteral("radif"), bigint(), 0)
        .req(QStringLiteral("serial_in"), varchar(20), none)
        .req(QStringLiteral("serial_out"), varchar(20), none)
        .req(QStringLiteral("date1"), char_(10), empty_date)
        .req(QStringLiteral("date2"), char_(10), empty_date)
        .req(QStringLiteral("attach"), varchar(50), none)
        .req(QStringLiteral("quantity"), numeric(15, 2), 0)
        .idx(QStringLiteral("document"), {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(serials);

    // The company's catalogue of additions and deductions, and those applied
    // to each document (deductions held negative).
    table menus(QStringLiteral("sale_add_menus"));
    // `serial` is a text code of up to five characters here, not a document number;
    // sale_sanad_add_menus declares its own `serial` with the same type.
    menus.col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("serial"), varchar(5))
        .col(QStringLiteral("name"), varchar(30), none)
        .col(QStringLiteral("percent_add"), numeric(5, 2), 0)
        .col(QStringLiteral("num_add"), bigint(), 0);
    for (const char* c : {"no_add", "arzesh", "mabna", "mabna_takhfif", "takhfif"})
        menus.col(QString::fromLatin1(c), tinyint(), 0);
    menus.idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")});
    cat.add(menus);
    // The document's number is in `factor` here, which is why the index ends with it, while
    // `serial` holds the code of the addition or deduction. A query written like the one for
    // sale_book_serial, comparing `serial` with a document number, would not find the document's
    // rows.
    cat.add(table(QStringLiteral("sale_sanad_add_menus"))
                .col(QStringLiteral("factor"), bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("serial"), varchar(5))
                .col(QStringLiteral("amount"), numeric(15, 2), 0)
                .col(QStringLiteral("tik"), bigint(), 0)
                .idx(QStringLiteral("document"),
                     {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("factor")}));
}

}  // namespace schema
