#pragma once

#include <QString>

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
class transaction {
public:
    enum mode { normal, write_lock, range_lock };
    explicit transaction(connection& conn, mode m = normal, qint64 lock_key = 0);
    ~transaction();
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    connection& conn_;
    bool active_ = false;
    int level_ = 0;    // 1 for the outermost guard
    int session_ = 0;  // the connection's session it began on
};

}  // namespace db
