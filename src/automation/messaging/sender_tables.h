#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// The senders' tables: one settings row per company (sms_setup, mail_setup,
// fax_setup), the send logs of SMS and fax (SMS_carbar_control,
// fax_carbar_control) and the mail queue and archive mail_carbar_control.
namespace automation {

void declare_sender_tables(schema::catalogue& tables);

// The company's settings row, inserted with the column defaults when it is
// missing; the values by lower-case column name.
QVariantMap read_setup(db::connection& conn, const QString& table, int company);
// Writes these columns of the company's settings row; each text is checked
// against its column's size first (the refusal notice is returned and
// nothing is written). Empty when written.
// With `user`, only that user's rows (its `serial`) of the table are written.
QString write_setup(db::connection& conn, const QString& table, int company, const QVariantMap& values,
                    std::optional<int> user = std::nullopt);

// One row of a send log: the run's time stamp, the logged-in user, the
// action word and its description, the active company.
void write_send_log(db::connection& conn, const QString& table, const QString& stamp, const QString& amal,
                    const QString& attach);

// The log rows of the company whose date (the first ten characters of
// datetime) lies between the two dates, of one user when given, oldest first.
db::row_set read_send_log(db::connection& conn, const QString& table, const QStringList& columns, int company,
                          const QString& from, const QString& to, std::optional<int> user);

// Deletes the company's log rows and leaves the clearing row, in one
// transaction (a failure rolls back whole and raises).
void clear_send_log(db::connection& conn, const QString& table, int company);

inline const QString clearing_text = QStringLiteral(" حذف كليه اطلاعات كنترل كاربران ");

}  // namespace automation
