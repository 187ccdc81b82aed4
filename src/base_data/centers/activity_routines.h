#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

// The other programs' listing routines that the centre activity summary
// reads, kept to their contracts: each takes its search condition as SQL
// text in which every value stands as a quoted literal (made by
// db::sql_literal), and answers the document lines and then its totals.
// Totals are exact decimal text ("" when there is no line).
namespace centers {

struct listing {
    db::row_set rows;
    QStringList totals;
};

// One row: min_date and max_date of the company's accounting vouchers;
// max_date is null when there are none.
db::row_set hasab_max_min_date(db::connection& conn, int mode, int company);

// Voucher lines; the condition names the voucher `s` and its line `sr`.
// Totals: debit, credit.
listing hasab_list_sanad(db::connection& conn, const QString& condition, int mode, int company);

// Cash and cheque documents; the condition uses the plain column names.
// Totals: received, paid.
listing nagad_sanad_list(db::connection& conn, const QString& condition, int mode, int lines, int company);

// Store document lines; the condition names the document `s` and its line
// `sr`. Totals: quantity, fee, amount.
listing anbar_book_acc(db::connection& conn, const QString& condition, int company, int mode);

// Invoice lines; the condition names the invoice `s` and its line `sr`.
// Totals: quantity, amount.
listing sale_list_book(db::connection& conn, const QString& condition, int company, int mode);

// Registered letters; the condition names the letter `s`.
db::row_set Dabir_sanad_list(db::connection& conn, const QString& condition, int company);

}  // namespace centers
