#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_wait.h"

#include <algorithm>
#include <iterator>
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
    : transaction(conn, m, lock_key,
                  first_read.isEmpty() ? std::vector<sent_statement>{}
                                       : std::vector<sent_statement>{{first_read, first_read_params}}) {}

transaction::transaction(connection& conn, mode m, qint64 lock_key, const std::vector<sent_statement>& first_reads)
    : conn_(conn) {
    level_ = conn_.depth_ + 1;
    const bool locked = m != normal;
    // A range write waits for the lock itself only briefly: SQLite's lock is
    // taken by the BEGIN, so its short wait goes first.
    const bool brief_lock = m == range_lock && level_ == 1;
    if (level_ == 1)
        conn_.clock_.reset();
    if (level_ == 1 && conn_.kind() == backend::postgres) {
        begin_on_server(m, lock_key, first_reads);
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
        for (const sent_statement& read : first_reads)
            first_rows_.push_back(conn_.query(read.sql, read.params));
    } catch (...) {
        rollback();
        throw;
    }
}

void transaction::begin_on_server(mode m, qint64 lock_key, const std::vector<sent_statement>& first_reads) {
    // One trip instead of one a statement: the BEGIN, the short wait for held
    // rows (a range write sets it before its lock, so that its lock is waited
    // for as briefly), the reads that need no lock, the lock with the clock,
    // and the other first reads. Each
    // statement still reads the rows as they stand when it starts, so the
    // first reads see every row another workstation committed before it
    // let go of the lock.
    const bool brief_lock = m == range_lock;
    const int configured = configured_wait_ms(conn_);
    const bool wait_briefly = !(configured > 0 && configured <= held_row_wait_ms);
    const sent_statement brief_wait{QStringLiteral("SET LOCAL lock_timeout = ") + QString::number(held_row_wait_ms), {}};
    std::vector<sent_statement> steps{{QStringLiteral("BEGIN"), {}}};
    if (brief_lock && wait_briefly)
        steps.push_back(brief_wait);
    // Each first read's step. The reads that need no lock go before it;
    // their answers are given back in the order the reads were asked.
    std::vector<std::size_t> step_of(first_reads.size());
    const auto add_reads = [&](auto wanted) {
        for (std::size_t i = 0; i < first_reads.size(); ++i)
            if (wanted(first_reads[i])) {
                step_of[i] = steps.size();
                steps.push_back(first_reads[i]);
            }
    };
    std::optional<std::size_t> lock_at;
    if (m != normal) {
        add_reads([](const sent_statement& r) { return r.before_lock; });
        lock_at = steps.size();
        sent_statement lock = conn_.sql().lock_statement(conn_, lock_key);
        // The short wait is set by the statement that takes the lock, once
        // it holds it (the subquery is read first and kept apart from the
        // setting by its OFFSET): one statement fewer while the other
        // workstations queue for the lock.
        if (!brief_lock && wait_briefly)
            lock.sql = QStringLiteral("SELECT locked.*, set_config('lock_timeout', '") +
                       QString::number(held_row_wait_ms) + QStringLiteral("', true) FROM (") + lock.sql +
                       QStringLiteral(" OFFSET 0) AS locked");
        steps.push_back(std::move(lock));
        add_reads([](const sent_statement& r) { return !r.before_lock; });
    } else {
        if (wait_briefly)
            steps.push_back(brief_wait);
        add_reads([](const sent_statement&) { return true; });
    }
    // A connection lost before is opened again by the trip itself, as a
    // BEGIN sent alone would: the session is the one it ran on.
    const auto began = [&] {
        conn_.depth_ = level_;
        session_ = conn_.session();
        active_ = true;
    };
    // The first reads, run under the lock at every save, keep their plans. A
    // plan refused as stale aborts the transaction, but nothing was done in
    // it yet but the lock: it is begun again with the reads planned afresh.
    std::vector<bool> keep(steps.size(), false);
    // The lock's statement reads no table, so its plan can never go stale:
    // it is kept, and planned once a session rather than once a save.
    if (lock_at)
        keep[*lock_at] = true;
    bool kept = false;
    for (const std::size_t i : step_of) {
        keep[i] = connection::keeps_plan(steps[i].sql, false);
        kept = kept || keep[i];
    }
    std::vector<row_set> answers;
    for (bool again = false;; again = true) {
        try {
            answers = conn_.run_together(steps, keep);
            break;
        } catch (const db_exception& e) {
            // The BEGIN may have run before the statement that failed: what
            // it began is rolled back (a ROLLBACK with none begun only warns).
            began();
            rollback();
            if (again || !kept || !stale_plan(e.error()))
                throw;
            conn_.forget_plans(first_reads);
            for (const std::size_t i : step_of)
                keep[i] = false;
        } catch (...) {
            began();
            rollback();
            throw;
        }
    }
    began();
    if (lock_at)
        conn_.sql().lock_taken(conn_, answers.at(*lock_at));
    first_rows_.clear();
    first_rows_.reserve(step_of.size());
    for (const std::size_t i : step_of)
        first_rows_.push_back(std::move(answers.at(i)));
}

const row_set& transaction::first_rows(std::size_t i) const {
    static const row_set none;
    return i < first_rows_.size() ? first_rows_[i] : none;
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

std::vector<row_set> transaction::commit_with(const std::vector<sent_statement>& last_writes,
                                             const std::vector<sent_statement>& then_reads,
                                             std::vector<row_set>* last_rows) {
    if (last_rows)
        last_rows->clear();
    if (!active_ || level_ != 1 || conn_.kind() != backend::postgres || conn_.lost() ||
        session_ != conn_.session()) {
        for (const sent_statement& w : last_writes) {
            if (!last_rows)
                conn_.exec(w.sql, w.params);
            else if (w.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                last_rows->push_back(conn_.query(w.sql, w.params));
            else {
                conn_.exec(w.sql, w.params);
                last_rows->emplace_back();
            }
        }
        commit();
        std::vector<row_set> rows;
        rows.reserve(then_reads.size());
        for (const sent_statement& r : then_reads)
            rows.push_back(conn_.query(r.sql, r.params));
        return rows;
    }
    // One trip: the writes, the COMMIT, and the reads that come after it.
    std::vector<sent_statement> all = last_writes;
    all.push_back({QStringLiteral("COMMIT"), {}});
    all.insert(all.end(), then_reads.begin(), then_reads.end());
    std::vector<bool> keep;
    keep.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        keep.push_back(i != last_writes.size() && connection::keeps_plan(all[i].sql, i < last_writes.size()));
    std::size_t done = 0;
    std::vector<row_set> answers;
    try {
        answers = conn_.run_together(all, keep, nullptr, &done);
    } catch (const db_exception& e) {
        // Before the COMMIT ran the transaction is still open, for its guard
        // to roll back; after it, it is over, whatever a read met. A read
        // whose kept plan went stale is planned again and read once more.
        if (done <= last_writes.size())
            throw;
        active_ = false;
        conn_.depth_ = level_ - 1;
        if (!stale_plan(e.error()))
            throw;
        conn_.forget_plans(then_reads);
        return conn_.query_together(then_reads);
    }
    active_ = false;
    conn_.depth_ = level_ - 1;
    if (last_rows)
        last_rows->assign(std::make_move_iterator(answers.begin()),
                          std::make_move_iterator(answers.begin() + static_cast<std::ptrdiff_t>(last_writes.size())));
    return {std::make_move_iterator(answers.begin() + static_cast<std::ptrdiff_t>(last_writes.size()) + 1),
            std::make_move_iterator(answers.end())};
}

void transaction::rollback() {
    if (!active_)
        return;
    // What waited for the next trip is dropped with the rest (a savepoint
    // sent everything before it).
    conn_.waiting_.clear();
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
