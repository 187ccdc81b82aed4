// A write sent whole to the server in one trip, and the value the server makes for the rest of the trip.
#include "platform/db/one_trip.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/lock_wait.h"

#include <algorithm>
#include <iterator>

namespace db {

namespace {

// The session's setting that carries the value: set for the session, not the
// transaction, so that the reads after the COMMIT still see it; every trip
// clears it with its lock, and a trip that fails takes its setting back with
// the rest of its transaction.
const QString setting = QStringLiteral("'tolid.trip_value'");

// `s` with every parameter that stands for the trip's value written into its
// text instead. A placeholder is a ? outside a quoted literal or name.
sent_statement with_trip_value(const sent_statement& s) {
    if (std::none_of(s.params.begin(), s.params.end(), &is_trip_value))
        return s;
    sent_statement out;
    out.before_lock = s.before_lock;
    out.sql.reserve(s.sql.size() + 64);
    QChar quote;
    qsizetype param = 0;
    for (const QChar c : s.sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            const QVariant& v = s.params.value(param++);
            if (is_trip_value(v)) {
                out.sql += taken_in_trip();
                continue;
            }
            out.params.push_back(v);
        }
        out.sql += c;
    }
    return out;
}

}  // namespace

QString keep_in_trip(const QString& expression) {
    return QStringLiteral("set_config(") + setting + QStringLiteral(", CAST(") + expression +
           QStringLiteral(" AS TEXT), false)");
}

QString taken_in_trip() {
    return QStringLiteral("CAST(nullif(current_setting(") + setting + QStringLiteral(", true), '') AS BIGINT)");
}

QVariant trip_value_param() { return QVariant::fromValue(trip_value{}); }

bool is_trip_value(const QVariant& v) { return v.metaType() == QMetaType::fromType<trip_value>(); }

one_trip_answers write_in_one_trip(connection& conn, qint64 lock_key, const std::vector<sent_statement>& writes,
                                   const std::vector<sent_statement>& then_reads) {
    if (conn.kind() != backend::postgres || conn.transaction_depth() > 0)
        raise(QStringLiteral("transaction"), conn.source(),
              QStringLiteral("a write in one trip needs the server and no transaction open"));
    conn.clock_.reset();
    // The lock, the transaction's clock, the trip's value cleared and the
    // short wait for held rows in one statement, as a transaction's first
    // trip sends them (transaction.cpp): the subquery that takes the lock is
    // read first, kept apart from the settings by its OFFSET.
    sent_statement lock = conn.sql().lock_statement(conn, lock_key);
    lock.sql = QStringLiteral("SELECT locked.*, set_config(") + setting +
               QStringLiteral(", '', false), set_config('lock_timeout', '") + QString::number(held_row_wait_ms) +
               QStringLiteral("', true) FROM (") + lock.sql + QStringLiteral(" OFFSET 0) AS locked");
    std::vector<sent_statement> all{{QStringLiteral("BEGIN"), {}}, std::move(lock)};
    for (const sent_statement& w : writes)
        all.push_back(with_trip_value(w));
    const std::size_t commit_at = all.size();
    all.push_back({QStringLiteral("COMMIT"), {}});
    for (const sent_statement& r : then_reads)
        all.push_back(with_trip_value(r));
    // Every statement but the BEGIN and the COMMIT keeps its plan, planned
    // once a session rather than once a save. A plan refused as stale before
    // the COMMIT aborts the trip before anything of it stays: it is sent once
    // more, planned afresh. One refused after it (a read) is read once more
    // on its own, the write committed.
    std::vector<bool> keep(all.size(), true);
    keep[0] = keep[commit_at] = false;
    std::vector<row_set> answers;
    for (bool again = false;; again = true) {
        std::size_t done = 0;
        try {
            answers = conn.run_together(all, keep, nullptr, &done);
            break;
        } catch (const db_exception& e) {
            if (done > commit_at) {
                if (!stale_plan(e.error()))
                    throw;
                std::vector<sent_statement> reads(all.begin() + static_cast<std::ptrdiff_t>(commit_at) + 1, all.end());
                conn.forget_plans(reads);
                one_trip_answers committed;
                committed.read = conn.query_together(reads);
                return committed;
            }
            // The BEGIN ran and what followed the failure was skipped: the
            // server holds an aborted transaction until it is rolled back.
            if (!conn.lost())
                conn.run_direct(QStringLiteral("ROLLBACK"));
            if (again || !stale_plan(e.error()))
                throw;
            conn.forget_plans(all);
            std::fill(keep.begin(), keep.end(), false);
        }
    }
    one_trip_answers out;
    out.written.assign(std::make_move_iterator(answers.begin() + 2),
                       std::make_move_iterator(answers.begin() + static_cast<std::ptrdiff_t>(commit_at)));
    out.read.assign(std::make_move_iterator(answers.begin() + static_cast<std::ptrdiff_t>(commit_at) + 1),
                    std::make_move_iterator(answers.end()));
    return out;
}

}  // namespace db
