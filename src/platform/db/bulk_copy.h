#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct pg_conn;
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
};

}  // namespace db
