#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

class connection;

// The rows of a read on the embedded database as SQLite holds them, one at
// a time: each value with its own storage class and bytes, a blob read in
// place, not made a variant. Stepped on the connection's own handle, so no
// other statement of that connection may run until this goes.
class stored_rows {
public:
    stored_rows(connection& from, const QString& select);
    ~stored_rows();
    stored_rows(const stored_rows&) = delete;
    stored_rows& operator=(const stored_rows&) = delete;
    // The next row; false after the last. A failed step raises the error.
    bool next();
    sqlite3_stmt* row() const { return statement_; }
    int columns() const;

private:
    friend class copy_into;
    friend class copy_out;
    friend class stored_insert;
    // What the bulk paths take of the connection beyond its public face
    // (the connection lets this class reach it): its writes kept for the
    // next trip sent, its stop heard, its engine's own handle of the session,
    // and a failure raised as one of its statements' would be.
    struct session {
        static void begin(connection& c);
        static pg_conn* server(connection& c, const QString& what);
        static sqlite3* embedded(connection& c);
        [[noreturn]] static void fail_on_server(connection& c, pg_conn* pg, const pg_result* answer,
                                                const QString& sql);
        [[noreturn]] static void fail_embedded(connection& c, sqlite3* h, int code, const QString& action,
                                               const QString& sql);
    };
    connection& from_;
    QString select_;
    sqlite3_stmt* statement_ = nullptr;
};

// Rows written into a table of the server by its bulk path (COPY ... FROM
// STDIN in its text form), the data handed over piece by piece as it is
// made: the server reads it as it comes, so nothing beyond a small buffer is
// held however many rows or however large a value. The statement time-out
// of the session is lifted while it runs (the copy of a long table is one
// statement) and comes back after. Until finish(), no other statement of
// the connection may run; going without finish() (an error, a cancel) ends
// the copy with none of its rows written.
class copy_into {
public:
    copy_into(connection& to, const QString& table, const QStringList& columns);
    ~copy_into();
    copy_into(const copy_into&) = delete;
    copy_into& operator=(const copy_into&) = delete;
    // Which of the columns, in order, are bytea: their values go as the
    // hex form of their bytes.
    const std::vector<bool>& byte_columns() const { return bytes_; }
    // The next piece of the data; a stop of the connection (its
    // interrupter) raises the interrupt error here.
    void put(const char* data, qsizetype size);
    // Ends the data; raises the server's error, if any. Returns the rows written.
    int finish();

private:
    void end(const char* failure);
    void restore_timeout();
    connection& to_;
    pg_conn* pg_ = nullptr;
    QString statement_;
    QByteArray timeout_before_;
    bool local_ = false;
    bool open_ = false;
    std::vector<bool> bytes_;
    // The identity columns among those written (their positions and names):
    // COPY gives each its value and leaves its sequence where it was, so the
    // sequence is set after the rows.
    std::vector<std::pair<int, QByteArray>> identities_;
    QStringList columns_;
    QString table_;
};

// The rows of a read on the server in COPY's text form (COPY (...) TO
// STDOUT), one row a piece, as the server sends them: the form copy_into
// writes, so a copy between two databases of the server hands each row on
// untouched. Until the last piece, no other statement of the connection may
// run; going before it (a failure of the write, a cancel) asks the server to
// stop the read and drops what it had sent, so the connection is free again.
// The read is one statement however long: a caller that writes as it reads
// lifts the statement time-out around it.
class copy_out {
public:
    copy_out(connection& from, const QString& select);
    ~copy_out();
    copy_out(const copy_out&) = delete;
    copy_out& operator=(const copy_out&) = delete;
    // The next row, its line end included, valid until the next call; false
    // after the last. A failed read raises the server's error.
    bool next();
    const char* data() const { return piece_; }
    int size() const { return size_; }

private:
    void release();
    connection& from_;
    pg_conn* pg_ = nullptr;
    QString statement_;
    char* piece_ = nullptr;
    int size_ = 0;
    bool open_ = false;
};

// One prepared INSERT on the embedded database, run again for each row it
// is given as SQLite stores it (another statement's row, its values bound
// as they are: type, bytes, NULL), so a copy between two embedded databases
// makes no value of its own. On the connection's own handle: no other
// statement of it may run while a row is written.
class stored_insert {
public:
    stored_insert(connection& to, const QString& table, const QStringList& columns);
    ~stored_insert();
    stored_insert(const stored_insert&) = delete;
    stored_insert& operator=(const stored_insert&) = delete;
    // Writes the row; the target's refusal raises its error. A stop of the
    // connection (its interrupter) raises the interrupt error.
    void put(sqlite3_stmt* row);

private:
    connection& to_;
    QString statement_;
    sqlite3_stmt* insert_ = nullptr;
    int columns_ = 0;
};

}  // namespace db
