#pragma once

// The purchasing and sales programs' document routine as the document views
// call it, kept to its contract on both back ends, and the columns of the
// invoice tables it and the views read. The condition comes from the
// condition builder (every value bound); it names the head `s` and the line
// `sr`:
//
//     db::condition c;
//     c.add("sr.quantity > 0").equal("s.no_sanad", 2).equal("s.serial", qint64(77));
//     db::row_set rows = schema::sale_list_book(conn, c, company);
//     // one row per matching line, each with its document's head

#include "platform/db/condition.h"
#include "platform/db/row_set.h"

#include <functional>

namespace db {
class connection;
}

namespace schema {

class catalogue;

// One row per line (`sale_book_radif`) of every document head (`sale_book`)
// of `company` that matches, in document and line (`radif`) order. A head
// without a matching line gives no row. Beside the head's and the line's
// columns (below) each row carries the names `person_name` (the partner:
// family, name and title joined by single blanks), `person_sale_name` (the
// first agent), `stock_name`, `center_name` and `part_name`, '' where the
// code names nothing; `center_name` is the head's sales centre
// (`center_sale`), and `no_person` and `no_person_sale` the kinds of the
// partner and the first agent (0 where the code names nobody).
//
// Head: serial, no_sanad, factor, date, attach, final, in_out, control_green,
// control_red, person, person_sale, tayid, person_sale2, person_sale3,
// person_sale4, person_atabar, person_sale_atabar, request, request_stock,
// center_sale, stock, moein, name_driver, car_driver,
// num_distribute, date_distribute, date_pool, num_gomrok, num_barnameh,
// nasab, by_pass, batel, hasab, sanad_stock, taxid. Line: radif, part,
// quantity, carton, fee, amount, takhfif_s, takhfif, request_number, center, projeh,
// expire_date, tolid_date, lot_number, dollar, no_dollar, dollar_convert,
// gharar, dabir, no_dabir, dish, dish_serial, description. Figures come as
// the back end gives them (read them with db::decimal::from_variant).
//
// The listing of the activity summaries (listing_routines.h, with a mode and
// totals) is the same routine asked for fewer columns.
db::row_set sale_list_book(db::connection& conn, const db::condition& where, int company);

// What a document's view reads of sale_list_book, each part once: the
// head's columns of its first row (no row when nothing matches), and the
// line's columns of its rows (radif to description, as above), in its
// order, handed to `take` one at a time.
db::row_set sale_list_book_first_head(db::connection& conn, const db::condition& where, int company);
void each_sale_list_book_line(db::connection& conn, const db::condition& where, int company,
                              const std::function<void(const QVariantList&)>& take);
// Where each of the line's columns stands in what each_sale_list_book_line
// hands over.
namespace sale_line_column {
enum : int {
    radif, part, part_name, quantity, carton, fee, amount, takhfif_s, takhfif, request_number, center, projeh,
    expire_date, tolid_date, lot_number, dollar, no_dollar, dollar_convert, gharar, dabir, no_dabir, dish,
    dish_serial, description
};
}

// The item serial numbers of one document's lines, in line (`radif_sale`)
// and entry (`radif`) order: part, radif_sale, serial_in, serial_out, date1,
// date2, attach.
db::row_set sale_book_serials(db::connection& conn, int kind, qint64 document, int company);
// The same rows handed to `take` one at a time.
void each_sale_book_serial(db::connection& conn, int kind, qint64 document, int company,
                           const std::function<void(const QVariantList&)>& take);

// The columns of sale_book, sale_book_radif, sale_book_serial, sale_add_menus
// and sale_sanad_add_menus that the routine and the document views read;
// their owners declare the rest.
void declare_sale_book_tables(catalogue& cat);

}  // namespace schema
