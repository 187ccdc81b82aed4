#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_wait.h"

#include <algorithm>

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

transaction::transaction(connection& conn, mode m, qint64 lock_key) : conn_(conn) {
    level_ = conn_.depth_ + 1;
    const bool locked = m != normal;
    // A range write waits for the lock itself only briefly: SQLite's lock is
    // taken by the BEGIN, so its short wait goes first.
    const bool brief_lock = m == range_lock && level_ == 1;
    if (level_ == 1) {
        conn_.clock_.reset();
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
    } catch (...) {
        rollback();
        throw;
    }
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
