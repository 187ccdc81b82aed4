#pragma once

// The family's listing routines that the activity summaries read, kept to
// their contracts on both back ends. Each takes its search condition from
// the condition builder (every value bound, none spliced into the text) and
// hands back the document lines together with the totals the routine
// answers after them, in its order. A total is exact decimal text, "" when
// no line was found (a null sum, which counts as 0).
//
//     db::condition c;
//     c.equal("s.final", 1).between("s.date", from, to).equal("sr.projeh", code);
//     schema::listing l = schema::hasab_list_sanad(conn, c, 1, company);
//     // l.rows: the lines; l.totals: {debit, credit}

#include "platform/db/condition.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

namespace schema {

struct listing {
    db::row_set rows;
    QStringList totals;
};

// One row: min_date and max_date of the company's accounting vouchers;
// max_date is null when there are none.
db::row_set hasab_max_min_date(db::connection& conn, int mode, int company);

// Voucher lines; the condition names the voucher `s` and its line `sr`.
// Totals: debit, credit.
listing hasab_list_sanad(db::connection& conn, const db::condition& where, int mode, int company);

// Cash and cheque documents; the condition uses the plain column names.
// With `lines` 1 the activity summary's columns; totals: received, paid.
// With `lines` 0 the documents whole, in number and cheque-row order, as the
// cash viewers read them: every stored column of nagad_sanad and
// person_name, no_person, bank_name (of the bank account or cash box
// `bank`), center_name and projeh_name; no totals.
listing nagad_sanad_list(db::connection& conn, const db::condition& where, int mode, int lines, int company);

// The company's bank accounts and cash boxes that match: serial, bank,
// shoab, num_hasab and no_hasab.
db::row_set nagad_bank_sp(db::connection& conn, const db::condition& where, int company);

// Store document lines; the condition names the document `s` and its line
// `sr`. Totals: quantity, fee, amount.
listing anbar_book_acc(db::connection& conn, const db::condition& where, int company, int mode);

// Invoice lines; the condition names the invoice `s` and its line `sr`.
// Totals: quantity, amount.
listing sale_list_book(db::connection& conn, const db::condition& where, int company, int mode);

// Registered letters; the condition names the letter `s`. No totals.
listing Dabir_sanad_list(db::connection& conn, const db::condition& where, int company);

// Invoice lines summed per part: part, part_name, unit, quantity, amount and
// the average unit price fee = amount / quantity (two places, 0 when the
// quantity is 0). The condition names the invoice `s`, its line `sr` and
// the part `p`. Totals: quantity, amount.
listing sale_quantity_part(db::connection& conn, const db::condition& where, int company, int mode);

}  // namespace schema
