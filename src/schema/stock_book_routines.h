#pragma once

// The warehouse program's store-document routine, kept to its contract on
// both back ends, and the columns of the store documents it reads. The
// condition comes from the condition builder (every value bound); it names
// the document head `s` and its line `sr`:
//
//     db::condition c;
//     c.equal("s.no_sanad", 1).equal("s.serial", qint64(125));
//     db::row_set rows = schema::stock_book_stk(conn, c, company);
//     // one row per line, each with its document's head; none when nothing matches

#include "platform/db/condition.h"
#include "platform/db/row_set.h"

namespace db {
class connection;
}

namespace schema {

class catalogue;

// One row per line of every store document of `company` that matches, the
// head's columns on every row, the store, partner, part, centre and project
// names joined in ('' where the code names nothing); in document and line
// (`radif`) order. A head without lines gives no row.
//
// Head columns: serial, date, attach, final, control_green, control_red,
// in_out, station, person, person_name, no_person, stock, stock_name, ataf,
// tolid, barg, kharid_forosh, no_kharid_forosh, batel, aslah, name_driver,
// car_driver, num_distribute, date_distribute, num_gomrok, num_barnameh,
// no_car, name_barnameh. Line columns: radif, part, part_name, center,
// center_name, projeh, projeh_name, request_number, i_quantity, o_quantity,
// expire_date, tolid_date, lot_number, gharar, dabir, no_dabir, dish,
// dish_serial, description. Quantities come as the back end gives them
// (read them with db::decimal::from_variant).
db::row_set stock_book_stk(db::connection& conn, const db::condition& where, int company);

// The item serial entries of one store document, in line position
// (`radif_sanad`) and entry (`radif`) order: part, radif_sanad, serial_in,
// serial_out, date1, date2, attach.
db::row_set stock_book_serials(db::connection& conn, int kind, qint64 document, int company);

// The columns of stock_book, stock_book_radif and stock_book_serial that the
// routine and the store viewers read; their owners declare the rest.
void declare_stock_book_tables(catalogue& cat);

}  // namespace schema
