#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_wait.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace db {

namespace {

int configured_wait_ms(const connection& conn) { return std::max(0, conn.settings().timeout_seconds) * 1000; }

// The short wait for held rows (lock_wait.h). A transaction that takes the
// write lock has waited for it under the full time-out before, as two
// workstations taking numbers wait for each other.
void wait_briefly_for_held_rows(connection& conn) {
    const int configured = configured_wait_ms(conn);
    if (configured > 0 && configured <= held_row_wait_ms)
        return;
    if (conn.kind() == backend::postgres)  // ends with the transaction
        conn.exec_direct(QStringLiteral("SET LOCAL lock_timeout = ") + QString::number(held_row_wait_ms));
    else
        conn.set_busy_wait_ms(held_row_wait_ms);
}

// SQLite keeps the busy wait for the connection: the configured one is
// back once the transaction ended.
void wait_as_configured(connection& conn) {
    const int configured = configured_wait_ms(conn);
    if (conn.kind() != backend::sqlite || (configured > 0 && configured <= held_row_wait_ms))
        return;
    conn.set_busy_wait_ms(configured);
}

}  // namespace

transaction::transaction(connection& conn, mode m, qint64 lock_key, const QString& first_read,
                         const QVariantList& first_read_params)
    : conn_(conn) {
    level_ = conn_.depth_ + 1;
    const bool locked = m != normal;
    // A range write waits for the lock itself only briefly: SQLite's lock is
    // taken by the BEGIN, so its short wait goes first.
    const bool brief_lock = m == range_lock && level_ == 1;
    if (level_ == 1)
        conn_.clock_.reset();
    if (level_ == 1 && conn_.kind() == backend::postgres) {
        begin_on_server(m, lock_key, first_read, first_read_params);
        return;
    }
    if (level_ == 1) {
        if (brief_lock && conn_.kind() == backend::sqlite)
            wait_briefly_for_held_rows(conn_);
        try {
            conn_.exec_direct(locked ? conn_.sql().begin_write_sql() : QStringLiteral("BEGIN"));
        } catch (...) {
            if (brief_lock)
                wait_as_configured(conn_);
            throw;
        }
    } else {
        conn_.exec_direct(QStringLiteral("SAVEPOINT tolid_sp%1").arg(level_));
    }
    conn_.depth_ = level_;
    session_ = conn_.session();
    active_ = true;
    try {
        if (brief_lock)
            wait_briefly_for_held_rows(conn_);
        if (locked)
            conn_.sql().lock(conn_, lock_key);
        if (level_ == 1 && !brief_lock)
            wait_briefly_for_held_rows(conn_);
        if (!first_read.isEmpty())
            first_rows_ = conn_.query(first_read, first_read_params);
    } catch (...) {
        rollback();
        throw;
    }
}

void transaction::begin_on_server(mode m, qint64 lock_key, const QString& first_read, const QVariantList& params) {
    // One trip instead of one a statement: the BEGIN, the short wait for held
    // rows (a range write sets it before its lock, so that its lock is waited
    // for as briefly), the lock with the clock, and the first read. Each
    // statement still reads the rows as they stand when it starts, so the
    // first read sees every row another workstation committed before it
    // let go of the lock.
    const bool brief_lock = m == range_lock;
    const int configured = configured_wait_ms(conn_);
    const bool wait_briefly = !(configured > 0 && configured <= held_row_wait_ms);
    const sent_statement brief_wait{QStringLiteral("SET LOCAL lock_timeout = ") + QString::number(held_row_wait_ms), {}};
    std::vector<sent_statement> steps{{QStringLiteral("BEGIN"), {}}};
    if (brief_lock && wait_briefly)
        steps.push_back(brief_wait);
    std::optional<std::size_t> lock_at;
    if (m != normal) {
        lock_at = steps.size();
        steps.push_back(conn_.sql().lock_statement(conn_, lock_key));
    }
    if (!brief_lock && wait_briefly)
        steps.push_back(brief_wait);
    std::optional<std::size_t> read_at;
    if (!first_read.isEmpty()) {
        read_at = steps.size();
        steps.push_back({first_read, params});
    }
    // A connection lost before is opened again by the trip itself, as a
    // BEGIN sent alone would: the session is the one it ran on.
    const auto began = [&] {
        conn_.depth_ = level_;
        session_ = conn_.session();
        active_ = true;
    };
    std::vector<row_set> answers;
    try {
        answers = conn_.run_together(steps, false);
    } catch (...) {
        // The BEGIN may have run before the statement that failed: what it
        // began is rolled back (a ROLLBACK with none begun only warns).
        began();
        rollback();
        throw;
    }
    began();
    if (lock_at)
        conn_.sql().lock_taken(conn_, answers.at(*lock_at));
    if (read_at)
        first_rows_ = std::move(answers.at(*read_at));
}

transaction::~transaction() {
    if (active_) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; the connection reports it on next use.
        }
    }
}

void transaction::commit() {
    if (!active_)
        raise(QStringLiteral("transaction"), QStringLiteral("db::transaction"), QStringLiteral("not active"));
    if (conn_.lost())
        conn_.ensure_live();  // raises the loss, marked rolled back
    if (session_ != conn_.session())
        raise(QStringLiteral("transaction"), conn_.source(),
              QStringLiteral("the connection was opened again under the transaction") + rolled_back_sentence);
    if (level_ == 1) {
        conn_.exec_direct(QStringLiteral("COMMIT"));
        wait_as_configured(conn_);
    } else
        conn_.exec_direct(QStringLiteral("RELEASE SAVEPOINT tolid_sp%1").arg(level_));
    active_ = false;
    conn_.depth_ = level_ - 1;
}

void transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    conn_.depth_ = level_ - 1;
    // A lost connection took the transaction with it.
    if (conn_.lost() || session_ != conn_.session())
        return;
    if (level_ == 1) {
        conn_.run_direct(QStringLiteral("ROLLBACK"));
        wait_as_configured(conn_);
    } else {
        conn_.run_direct(QStringLiteral("ROLLBACK TO SAVEPOINT tolid_sp%1").arg(level_));
        conn_.run_direct(QStringLiteral("RELEASE SAVEPOINT tolid_sp%1").arg(level_));
    }
}

}  // namespace db
