#pragma once

// The accounting and cash programs' routines that the voucher viewer and the
// management dashboard read, kept to their contracts on both back ends, and
// the columns of the vouchers, invoices and cash documents they read. Each
// condition comes from the condition builder (every value bound).
//
//     db::condition c;
//     c.equal("s.paygir", qint64(12));
//     db::row_set lines = schema::hasab_seek_sanad(conn, c, 0, company);

#include "platform/db/condition.h"
#include "platform/db/row_set.h"

namespace db {
class connection;
}

namespace schema {

class catalogue;

// One row per line of every voucher of `company` that matches (the voucher
// `s`, its line `sr`), in voucher and line (`radif`) order, the head's
// columns on every row: serial, date, paygir, radif_date, attach, final,
// final_final, control_red, control_green, copy, station, person_save,
// person_ok, number_ataf, date_ataf, desc_ataf; then radif, number1 to
// number5, hasab_name (the subsidiary account's name, '' when none),
// taf_name (the detail account's name, null when none), center, projeh,
// explain, debit, credit, dollar, no_dollar, dollar_change, quantity,
// quantity_change, the subsidiary account's flags c_quantity, c_dollar,
// c_group_taf, c_control_save, c_control_aghdam and taf_ok, and the
// source-document columns kharid, sale, check_number, gharar, nagad,
// no_nagad, anbar, no_anbar, dabir, no_dabir. A voucher without lines gives
// no row. Amounts come as the back end gives them (db::decimal::from_variant).
db::row_set hasab_seek_sanad(db::connection& conn, const db::condition& where, int mode, int company);

// The bank and cash accounts of `company`: serial, bank, shoab, num_hasab,
// first_inventory, in `serial` order.
db::row_set nagad_bank_sp(db::connection& conn, int company);

// The sums of the cash documents of `company` that match (plain column
// names), a row for each bank account or cash box `bank` a matching document
// names: bank, col1 cash received, col4 cheques received, col7 cash paid,
// col8 cheques paid.
db::row_set nagad_inventory_by_bank(db::connection& conn, const db::condition& where, int company);

// The columns the routines and the two windows read; their owners declare
// the rest.
void declare_accounting_tables(catalogue& cat);

}  // namespace schema
