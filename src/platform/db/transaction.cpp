#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace db {

transaction::transaction(connection& conn, mode m, qint64 lock_key) : conn_(conn) {
    level_ = conn_.depth_ + 1;
    if (level_ == 1) {
        conn_.exec_direct(m == write_lock ? conn_.sql().begin_write_sql() : QStringLiteral("BEGIN"));
    } else {
        conn_.exec_direct(QStringLiteral("SAVEPOINT tolid_sp%1").arg(level_));
    }
    conn_.depth_ = level_;
    session_ = conn_.session();
    active_ = true;
    if (m == write_lock) {
        try {
            conn_.sql().lock(conn_, lock_key);
        } catch (...) {
            rollback();
            throw;
        }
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
    if (level_ == 1)
        conn_.exec_direct(QStringLiteral("COMMIT"));
    else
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
    if (level_ == 1)
        conn_.run_direct(QStringLiteral("ROLLBACK"));
    else {
        conn_.run_direct(QStringLiteral("ROLLBACK TO SAVEPOINT tolid_sp%1").arg(level_));
        conn_.run_direct(QStringLiteral("RELEASE SAVEPOINT tolid_sp%1").arg(level_));
    }
}

}  // namespace db
