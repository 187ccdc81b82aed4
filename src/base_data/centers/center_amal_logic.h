#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

namespace centers {

// The eleven tabs of the activity summary, in their order.
enum class amal_tab {
    vouchers, receipts, payments, store_in, store_out, purchases, sales, letters_in, letters_out, staff, assets
};
constexpr int amal_tab_count = 11;

// What one press of the query button shows on a tab: the rows (empty when
// the result has none, or a single column) and each total label's text.
struct amal_result {
    db::row_set rows;
    bool attached = false;
    QStringList totals;
};

// Queries one tab for the centre `code` between the date texts `from` and
// `to` ("between" includes both; the empty date sorts before every date;
// the letters and assets drop a bound whose box holds the empty date).
amal_result query_tab(db::connection& conn, amal_tab tab, const QString& code, const QString& from,
                      const QString& to, int company);

// The default period: the first and last voucher dates, or the empty date
// twice when there is no voucher.
std::pair<QString, QString> default_period(db::connection& conn, int company);

}  // namespace centers
