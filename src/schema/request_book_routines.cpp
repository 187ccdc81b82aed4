/*
 * Builds one SELECT for both kinds of request, joining a head table to its lines and looking up
 * each part's name. The two public functions differ only in the head table they name and in
 * whether `serial_pish` is read; request_book does the rest, binding the company and the caller's
 * values.
 */
#include "schema/request_book_routines.h"

#include "platform/db/connection.h"

namespace schema {
namespace {

db::row_set request_book(db::connection& conn, const QString& head, bool goods, const db::condition& where,
                         int company) {
    const QString lines = head + QStringLiteral("_radif");
    // `serial_pish` is named only for goods requests, since the purchase head is declared without
    // it. It shifts what follows: `name_person` is column 6 with it and 5 without, counting from
    // 0. The caller's condition stands in brackets so that an OR inside it cannot reach past the
    // company test.
    const QString statement =
        QStringLiteral("SELECT s.serial, coalesce(s.date, '') AS date, coalesce(s.attach, '') AS attach, "
                       "coalesce(s.attach_ok, '') AS attach_ok, coalesce(s.person, '') AS person, ") +
        (goods ? QStringLiteral("coalesce(s.serial_pish, 0) AS serial_pish, ") : QString()) +
        QStringLiteral("coalesce(s.name_person, '') AS name_person, coalesce(s.name_person_ok, '') AS name_person_ok, "
                       "coalesce(s.tayid_date, '') AS tayid_date, coalesce(s.tayid, 0) AS tayid, "
                       "coalesce(s.batel, 0) AS batel, coalesce(s.vahead, '') AS vahead, "
                       "coalesce(sr.radif, 0) AS radif, coalesce(sr.part, '') AS part, "
                       "coalesce((SELECT max(x.name) FROM stock_part x WHERE x.number = sr.part "
                       "AND x.company = s.company), '') AS part_name, "
                       "coalesce(sr.quantity, 0) AS quantity, coalesce(sr.quantity_ok, 0) AS quantity_ok, "
                       "coalesce(sr.center, '') AS center, coalesce(sr.projeh, '') AS projeh, "
                       "coalesce(sr.gharar, '') AS gharar, coalesce(sr.description, '') AS description "
                       "FROM ") +
        head + QStringLiteral(" s JOIN ") + lines +
        QStringLiteral(" sr ON sr.serial = s.serial AND sr.company = s.company WHERE s.company = ? AND (") +
        where.where() + QStringLiteral(") ORDER BY s.serial, sr.radif");
    // The company's placeholder comes before the condition's in the statement, so its value must
    // be first in the list too.
    QVariantList params{company};
    params += where.params();
    return conn.query(statement, params);
}

}  // namespace

db::row_set stock_request_book(db::connection& conn, const db::condition& where, int company) {
    return request_book(conn, QStringLiteral("stock_request"), true, where, company);
}

db::row_set kharid_request_book(db::connection& conn, const db::condition& where, int company) {
    return request_book(conn, QStringLiteral("kharid_request"), false, where, company);
}

}  // namespace schema
