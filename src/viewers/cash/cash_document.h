#pragma once

// A cash document as the cash viewers read it, without widgets: its rows
// through the family's list routine (one row for a cash document, one per
// cheque for received cheques), the invoices it settles, and the number
// patterns of its amount boxes.
//
//     db::row_set rows = read_cash_document(conn, cash_receipt(), 40, company);
//     std::vector<settled_invoice> paid = settled_invoices(conn, cash_receipt(), 40, company);
//     grid4->set_rows(sales_rows(paid));

#include "platform/db/decimal.h"
#include "platform/db/row_set.h"
#include "viewers/cash/cash_kinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace viewers::cash {

// The document `number` of the kind in the company, in cheque-row order;
// no row when there is none (0 names none).
db::row_set read_cash_document(db::connection& conn, const cash_kind& kind, qint64 number, int company);

// An invoice the document settles (a row of nagad_sanad_factor). Exactly one
// of `forosh` (a sales invoice's printed number) and `kharid` (a purchase
// document's number, as text) is filled in a stored row.
struct settled_invoice {
    QString forosh, kharid, number_check;
    qint64 amount = 0;
    int year = 0;              // -1: an invoice of the previous fiscal year
    int no_kharid_forosh = 0;  // -1: a return
    int vagozar = 0;           // received cheques: 1 for the partner a cheque was handed on to
};

// The document's settled invoices, as read (both values bound).
std::vector<settled_invoice> settled_invoices(db::connection& conn, const cash_kind& kind, qint64 serial,
                                              int company);

// The `sale_book`.`no_sanad` of the invoice a row names: 1 sales invoice, 7
// and 5 sales returns of this and an earlier year, 2 purchase invoice, 8 and
// 6 purchase returns; none for an invoice of the previous year (kept in that
// year's database).
std::optional<int> invoice_kind(const settled_invoice& row);

// The rows of the sales grid (trimmed `forosh`, amount, year, return flag)
// and of the purchase grid (trimmed `kharid`, ...): each row whose number is
// not blank, by that number (digits by their value, "9" before "10", before
// other texts), then by amount: one order on both back ends, whatever order
// the rows came in; a row with both numbers is in both. With
// `cheque_first` each row begins with its cheque number, and the rows go by
// cheque number first.
std::vector<QStringList> sales_rows(const std::vector<settled_invoice>& rows, bool cheque_first = false);
std::vector<QStringList> purchase_rows(const std::vector<settled_invoice>& rows, bool cheque_first = false);

// The amount boxes: grouped when shown ("###,###": empty for 0), plain
// digits while focused ("######").
QString whole_amount_text(const db::decimal& value, bool focused);
// The currency boxes: "###,##0.0#" shown (0 as "0.0"), "#####0.0#" focused.
QString currency_amount_text(const db::decimal& value, bool focused);

// The values of a stored document this program changes: a paid cheque's
// handed-over mark and the two review marks.
enum class document_flag { tahvil, control_red, control_green };
const char* column_of(document_flag flag);

// Writes `on` (1 or 0) into the flag of document `serial` and the cash
// program's log row of it ("بروزآوري", the kind's log text, a blank and the
// number), so that the cash program's history shows who changed it; one
// transaction. Raises, writing nothing, when the document is gone.
void write_document_flag(db::connection& conn, const cash_kind& kind, document_flag flag, bool on, qint64 serial,
                         int company);

// A column of the current row of a loaded document, as the views show it.
namespace field {
inline QString stored(const db::row_set& r, const char* column) { return r.text(QString::fromLatin1(column)); }
inline QString trimmed(const db::row_set& r, const char* column) { return stored(r, column).trimmed(); }
// A whole number as stored, without grouping.
inline QString whole(const db::row_set& r, const char* column) {
    return QString::number(r.field(QString::fromLatin1(column)).toLongLong());
}
inline bool ticked(const db::row_set& r, const char* column) {
    return r.field(QString::fromLatin1(column)).toInt() == 1;
}
inline db::decimal decimal_of(const db::row_set& r, const char* column) {
    return db::decimal::from_variant(r.field(QString::fromLatin1(column)));
}
}  // namespace field

}  // namespace viewers::cash
