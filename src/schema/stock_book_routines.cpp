/*
 * Reads store documents joined to their lines, reads the item serial entries of one document, and
 * declares the three tables these reads rest on. stock_book_stk builds one SELECT whose text holds
 * no caller value and hands the caller's condition to joined::company_documents, while
 * stock_book_serials binds its three values itself. A document is identified throughout by
 * company, no_sanad (its kind) and serial (its number), and the join and the indexes use that
 * triple. A column added to either SELECT has to be declared in declare_stock_book_tables as well.
 */
#include "schema/stock_book_routines.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/joined_names.h"

using namespace db::types;

namespace schema {
namespace {

using joined::name_of;

}  // namespace

db::row_set stock_book_stk(db::connection& conn, const db::condition& where, int company) {
    // Each half is coalesced on its own, so a missing name or family does not turn the whole
    // concatenation null. The outer trim in the statement then removes the blank left over: name
    // 'Sara' with a null family gives 'Sara ' and ends as 'Sara', and two nulls give ' ' and end
    // as ''.
    const QString partner = conn.sql().concat({QStringLiteral("trim(coalesce(x.name, ''))"), QStringLiteral("' '"),
                                               QStringLiteral("trim(coalesce(x.family, ''))")});
    // max() makes each file_person lookup return a single value even when several rows share the
    // code, and gives null when no row does, which the coalesce turns into '' or 0. The join
    // compares serial, no_sanad and company together: on serial alone, document 125 of kind 1
    // would also collect the lines of document 125 of kind 2.
    const QString statement =
        QStringLiteral(
            "SELECT s.serial, s.date, s.attach, s.final, s.control_green, s.control_red, s.in_out, s.station, "
            "s.person, trim(coalesce((SELECT max(") +
        partner +
        QStringLiteral(") FROM file_person x WHERE x.serial = s.person AND x.company = s.company), '')) AS person_name, "
                       "coalesce((SELECT max(x.no_person) FROM file_person x WHERE x.serial = s.person "
                       "AND x.company = s.company), 0) AS no_person, s.stock, ") +
        name_of("stock_stock", "name", "serial", "s.stock") +
        QStringLiteral(" AS stock_name, s.ataf, s.tolid, s.barg, s.kharid_forosh, s.no_kharid_forosh, s.batel, "
                       "s.aslah, s.name_driver, s.car_driver, s.num_distribute, s.date_distribute, s.num_gomrok, "
                       "s.num_barnameh, s.no_car, s.name_barnameh, sr.radif, sr.part, ") +
        name_of("stock_part", "name", "number", "sr.part") + QStringLiteral(" AS part_name, sr.center, ") +
        name_of("center", "center_name", "center_code", "sr.center") + QStringLiteral(" AS center_name, sr.projeh, ") +
        name_of("projeh", "projeh_name", "projeh_code", "sr.projeh") +
        QStringLiteral(" AS projeh_name, sr.request_number, sr.i_quantity, sr.o_quantity, sr.expire_date, "
                       "sr.tolid_date, sr.lot_number, sr.gharar, sr.dabir, sr.no_dabir, sr.dish, sr.dish_serial, "
                       "sr.description "
                       "FROM stock_book s JOIN stock_book_radif sr ON sr.serial = s.serial "
                       "AND sr.no_sanad = s.no_sanad AND sr.company = s.company");
    return joined::company_documents(conn, statement, where, company, QStringLiteral("s.no_sanad, s.serial, sr.radif"));
}

db::row_set stock_book_serials(db::connection& conn, int kind, qint64 document, int company) {
    // The bound values follow the question marks, not the parameter list: kind 1, document 125 and
    // company 7 are bound as 7, 1, 125. The column radif orders the entries inside a line but is
    // not among the returned columns.
    return conn.query(QStringLiteral("SELECT part, radif_sanad, serial_in, serial_out, date1, date2, attach "
                                     "FROM stock_book_serial WHERE company = ? AND no_sanad = ? AND serial = ? "
                                     "ORDER BY radif_sanad, radif"),
                      {company, kind, document});
}

void declare_stock_book_tables(catalogue& cat) {
    const QString none;
    table heads(QStringLiteral("stock_book"));
    // person holds only a code. The name is looked up in file_person at read time, so a renamed
    // partner shows the new name on old documents too.
    heads.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("no_sanad"), numeric(1), 0)
        .col(QStringLiteral("date"), char_(10))
        .col(QStringLiteral("attach"), varchar(1000), none)
        .col(QStringLiteral("final"), numeric(1), 0)
        .col(QStringLiteral("batel"), numeric(1), 0)
        .col(QStringLiteral("aslah"), numeric(1), 0)
        .col(QStringLiteral("control_red"), numeric(1), 0)
        .col(QStringLiteral("control_green"), numeric(1), 0)
        .col(QStringLiteral("person"), varchar(10), none)
        .col(QStringLiteral("stock"), varchar(5))
        .col(QStringLiteral("station"), varchar(20), none)
        .col(QStringLiteral("in_out"), varchar(20), none)
        .col(QStringLiteral("ataf"), bigint(), 0)
        .col(QStringLiteral("tolid"), bigint(), 0)
        .col(QStringLiteral("barg"), bigint(), 0)
        .col(QStringLiteral("kharid_forosh"), int_(), 0)
        .col(QStringLiteral("no_kharid_forosh"), int_(), 0)
        .col(QStringLiteral("date_distribute"), char_(10), QStringLiteral("    /  /  "));  // the empty date
    for (const char* c : {"num_distribute", "num_gomrok", "car_driver", "num_barnameh", "name_driver", "no_car",
                          "name_barnameh"})
        heads.col(QString::fromLatin1(c), varchar(100), none);
    // The viewers find a document by its kind and number.
    heads.idx(QStringLiteral("company_kind_serial"),
              {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(heads);

    table lines(QStringLiteral("stock_book_radif"));
    // The first three columns repeat the head's key with the same types, because the join compares
    // them pair by pair. numeric(15, 2) leaves thirteen digits before the decimal point and two
    // after it.
    lines.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("no_sanad"), numeric(1), 0)
        .col(QStringLiteral("radif"), int_(), 0)
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("center"), varchar(5))
        .col(QStringLiteral("projeh"), varchar(5), none)
        .col(QStringLiteral("request_number"), bigint(), 0)
        .col(QStringLiteral("i_quantity"), numeric(15, 2), 0)
        .col(QStringLiteral("o_quantity"), numeric(15, 2), 0)
        .col(QStringLiteral("expire_date"), char_(10))
        .col(QStringLiteral("tolid_date"), char_(10))
        .col(QStringLiteral("lot_number"), varchar(20), none)
        .col(QStringLiteral("gharar"), varchar(20), none)
        .col(QStringLiteral("dabir"), int_(), 0)
        .col(QStringLiteral("no_dabir"), varchar(10), none)
        .col(QStringLiteral("dish"), varchar(50), none)
        .col(QStringLiteral("dish_serial"), varchar(50), none)
        .col(QStringLiteral("description"), varchar(100), none)
        .idx(QStringLiteral("company_kind_serial"),
             {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(lines);

    // The item serial entries of the store lines: a line's entries are found
    // by its position in the document and its part.
    table serials(QStringLiteral("stock_book_serial"));
    serials.col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("no_sanad"), int_(), 0)
        .col(QStringLiteral("serial"), bigint(), 0)
        .col(QStringLiteral("part"), varchar(20), none)
        .col(QStringLiteral("radif_sanad"), int_(), 0)
        .col(QStringLiteral("radif"), int_(), 0);
    for (const char* c : {"serial_in", "serial_out", "attach"})
        serials.col(QString::fromLatin1(c), varchar(100), none);
    for (const char* c : {"date1", "date2"})
        serials.col(QString::fromLatin1(c), varchar(10), none);
    // The columns are the three that stock_book_serials tests for equality, so the index leads
    // straight to one document's entries.
    serials.idx(QStringLiteral("document"), {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(serials);
}

}  // namespace schema
