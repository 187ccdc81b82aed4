#pragma once

#include "administration/transfer_run.h"

#include <QStringList>

namespace administration::transfer {

// The closing messages of the move of a whole year to a server.
inline const QString move_done_notice = QStringLiteral(" انتقال كليه اطلاعات سال جاري به سرور مورد نظر صورت گرفت ");
inline const QString move_cancelled_notice =
    QStringLiteral(" انتقال سال متوقف شد و هيچ اطلاعاتي به سرور مورد نظر منتقل نگرديد ");
// Follows what the failure itself says.
inline const QString move_failed_notice =
    QStringLiteral(" انتقال سال انجام نشد و هيچ اطلاعاتي به سرور مورد نظر منتقل نگرديد ");
inline const QString move_other_year_notice = QStringLiteral(
    " در انتقال كليه اطلاعات سال فقط سال جاري منتقل ميگردد ، سال مورد نظر را همان سال جاري وارد نماييد ");

// What a year database holds, as the move names it before it replaces it.
struct year_contents {
    QStringList companies;  // "number - name", in number order
    qint64 cards = 0;       // production cards
    qint64 vouchers = 0;    // accounting vouchers
    QString last_log;       // the last row of its log, its date, user, action and text; empty when none
};
year_contents contents_of(db::connection& year);

// The move of a whole year from the embedded database to a server: every
// table of `source`, every row of every company as it stands, into the year
// database `year` reached with `settings`, which is made there when missing
// and brought to the current schema. `year` is the source's own year: any
// other is refused (move_other_year_notice) before the server is reached.
// The target's earlier rows of those tables go. One transaction on the
// target, under the transfer's lock; the rows go by the server's bulk path
// (db::copy_rows). A failure or a cancel leaves the target as it was: a year
// database the move made is dropped again, and a failure's notice says that
// nothing was moved. The log row is written into the source before the
// copy, in a transaction that ends with the target's, so that both years
// hold it. The source is otherwise only read. `step` is told the rows
// copied of all the rows of the year. A table of the source that the target
// lacks (or lacks a column of) fails the move, named in the error.
run_result move_year(db::connection& source, const db::connection_settings& settings, int year, const QString& amal,
                     const QString& attach, const progress& step = {},
                     const std::shared_ptr<canceller>& stop = {});

}  // namespace administration::transfer
