#pragma once

#include "platform/db/row_set.h"
#include "schema/listing_routines.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace db {
class connection;
}

// What one press of an activity summary's calculate button shows on a tab,
// and the eleven tabs that the summaries of a cost centre and of a project
// share: the same documents, filtered on the subject's column.
namespace activity {

// The rows (empty when the result has none, or a single column) and each
// total label's text.
struct tab_result {
    db::row_set rows;
    bool attached = false;
    QStringList totals;
};

// A tab with totals: its rows and the formatted totals when the first result
// has a row and more than one column; otherwise no rows and every label "0".
tab_result with_totals(db::row_set&& rows, const QStringList& formatted, int labels);

// The voucher, cash, store and invoice totals as the tabs show them.
QStringList voucher_totals(const schema::listing& l);
QStringList store_totals(const schema::listing& l);
// Quantity, average unit price (amount total over quantity total, 0 when
// the quantity total is 0) and amount.
QStringList invoice_totals(const schema::listing& l);

// The default period: the first and last voucher dates, or the empty date
// twice when there is no voucher.
std::pair<QString, QString> default_period(db::connection& conn, int company);

// The eleven tabs of the centre and project summaries, in their order.
enum class subject_tab {
    vouchers, receipts, payments, store_in, store_out, purchases, sales, letters_in, letters_out, staff, assets
};
constexpr int subject_tab_count = 11;

// Queries one tab for the subject whose code, in the documents' column
// `subject_column` ("center", "projeh"), is `code`, between the date texts
// `from` and `to` ("between" includes both; the empty date sorts before
// every date; the letters and assets drop a bound whose box holds the empty
// date; the staff ignore the period).
tab_result query_subject_tab(db::connection& conn, subject_tab tab, const QString& subject_column, const QString& code,
                             const QString& from, const QString& to, int company);

}  // namespace activity
