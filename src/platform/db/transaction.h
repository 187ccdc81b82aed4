#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace db {

class connection;

// Begins a transaction and rolls it back unless commit() is called; a guard
// inside another one works on a savepoint. With `write_lock` the transaction
// holds the database's write lock from its start (SQLite: an immediate
// transaction; PostgreSQL: an advisory lock on `lock_key`), so two
// workstations that take a new number or check a unique code wait for each
// other instead of both reading the same state. With `range_lock` it holds
// the same lock but waits for it only as briefly as for a held row
// (lock_wait.h): a write over a whole range (a cost calculation, a
// finalising) that another workstation is making fails at once with the
// in-use notice instead of queueing behind it, and one that reads its range
// after the lock sees every row as the other left it. When the connection is lost
// under it, the server has dropped the transaction: commit raises the loss
// (marked rolled back) and the rollback has nothing left to do.
//
// `first_read`, when given, is read as the transaction's first statement
// after its lock (its rows in first_rows()): on the server it goes with the
// BEGIN and the lock in the one trip that starts the transaction, and still
// reads the rows as they stand once the lock is held. `first_reads` are
// read so, in their order.
class transaction {
public:
    enum mode { normal, write_lock, range_lock };
    explicit transaction(connection& conn, mode m = normal, qint64 lock_key = 0, const QString& first_read = {},
                         const QVariantList& first_read_params = {});
    transaction(connection& conn, mode m, qint64 lock_key, const std::vector<sent_statement>& first_reads);
    ~transaction();
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

    void commit();
    // Runs `last_writes` (each gives back no rows), commits, then reads
    // `then_reads` outside the transaction, their rows in order: on the
    // server in one trip. Raises as commit() and the statements would;
    // once the COMMIT ran, a read that fails leaves the transaction
    // committed. With `last_rows`, a statement of `last_writes` may read:
    // its rows, read inside the transaction just before the COMMIT, go
    // there in order (none for one that reads nothing).
    std::vector<row_set> commit_with(const std::vector<sent_statement>& last_writes,
                                     const std::vector<sent_statement>& then_reads,
                                     std::vector<row_set>* last_rows = nullptr);
    void rollback();
    bool active() const { return active_; }
    // The rows of the constructor's `first_read` (none without one), or of
    // its first read `i`.
    const row_set& first_rows(std::size_t i = 0) const;
    // The rows of every first read, in order.
    const std::vector<row_set>& first_row_sets() const { return first_rows_; }

private:
    // The outermost BEGIN on the server: the statements that start the
    // transaction sent together.
    void begin_on_server(mode m, qint64 lock_key, const std::vector<sent_statement>& first_reads);

    connection& conn_;
    bool active_ = false;
    int level_ = 0;    // 1 for the outermost guard
    int session_ = 0;  // the connection's session it began on
    std::vector<row_set> first_rows_;
};

}  // namespace db
