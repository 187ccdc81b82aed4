#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QMetaType>
#include <QString>
#include <vector>

namespace db {

class connection;

// A value the server makes in the middle of a trip (the number it takes
// under the lock) for the statements after it in the same trip, which
// nothing on the workstation could send them without a trip between. The
// statement that makes it gives it back through keep_in_trip(); a later
// statement of the trip takes it as a parameter of the value
// trip_value_param(), or in its text as taken_in_trip().
struct trip_value {};

// The SQL that keeps `expression` (a whole number) as the trip's value, for
// a statement's answer: it reads as the number's text.
QString keep_in_trip(const QString& expression);
// The SQL that reads the trip's value (NULL while no statement kept one).
QString taken_in_trip();
// A parameter that stands for the trip's value.
QVariant trip_value_param();
bool is_trip_value(const QVariant& v);

// What write_in_one_trip() gives back: each write's rows (none for one that
// reads nothing), then each read's. `written` is empty when a read's plan
// went stale after the COMMIT and the reads were read again on their own:
// the trip's value is still the session's then (taken_in_trip()).
struct one_trip_answers {
    std::vector<row_set> written;
    std::vector<row_set> read;
};

// A write sent whole to the server in one trip: the BEGIN, the write lock on
// `lock_key` (as transaction::write_lock takes it, with the transaction's
// clock, and the short wait for held rows after it), `writes` in order, the
// COMMIT, then `then_reads` outside the transaction. Everything is read back
// before it returns, and the connection is left as the driver knows it: a
// trip that fails anywhere before its COMMIT rolls back whole and raises the
// failure as any statement of the layer would (its Persian notice, the
// engine's words in the error log); a read after the COMMIT that fails
// raises too, the write committed. Only on the server, outside any
// transaction of the connection.
one_trip_answers write_in_one_trip(connection& conn, qint64 lock_key, const std::vector<sent_statement>& writes,
                                   const std::vector<sent_statement>& then_reads);

}  // namespace db

Q_DECLARE_METATYPE(db::trip_value)
