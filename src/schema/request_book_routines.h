#pragma once

// The store and purchase programs' request routines, kept to their contract
// on both back ends. The condition comes from the condition builder (every
// value bound) and names the request head `s` and its line `sr`:
//
//     db::condition c;
//     c.equal("s.serial", qint64(31));
//     db::row_set rows = schema::stock_request_book(conn, c, company);
//     // one row per line, each with its request's head; none when nothing matches

#include "platform/db/condition.h"
#include "platform/db/row_set.h"

namespace db {
class connection;
}

namespace schema {

// One row per line of every goods request of `company` that matches, the
// head's columns on every row and the part's name joined in ('' where the
// code names nothing); in request and line (`radif`) order. No column is
// null. A head without lines gives no row.
//
// Head columns: serial, date, attach, attach_ok, person, serial_pish,
// name_person, name_person_ok, tayid_date, tayid, batel, vahead. Line
// columns: radif, part, part_name, quantity, quantity_ok, center, projeh,
// gharar, description. Quantities come as the back end gives them (read
// them with db::decimal::from_variant).
db::row_set stock_request_book(db::connection& conn, const db::condition& where, int company);
// The same for purchase requests (kharid_request and its lines), without
// serial_pish.
db::row_set kharid_request_book(db::connection& conn, const db::condition& where, int company);

}  // namespace schema
