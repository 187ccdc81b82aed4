// The bulk paths of a copy between two databases: the embedded database read
// as it stores its values and written by one prepared statement, the server
// read and written through COPY.
#include "platform/db/bulk_copy.h"

#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

namespace db {
namespace {

// The server's built-in types keep fixed numbers, so this one can be compared without asking the
// catalog.
constexpr Oid bytea_oid = 17;

using answer = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// The status is left unchecked here: each caller knows which one it expects (rows, a finished
// command, or a copy started). The result is cleared when the answer goes out of scope, also when
// an error is raised in between.
answer run(PGconn* pg, const QByteArray& sql) { return answer(PQexec(pg, sql.constData()), &PQclear); }

// `text` as a literal of the server's SQL.
QByteArray literal(PGconn* pg, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // libpq adds the surrounding quotes itself, so O'Brien comes back as 'O''Brien' and callers
    // join it into SQL with no quotes of their own. The buffer is libpq's and goes back through
    // PQfreemem once copied.
    char* quoted = PQescapeLiteral(pg, bytes.constData(), size_t(bytes.size()));
    const QByteArray out(quoted ? quoted : "''");
    PQfreemem(quoted);
    return out;
}

}  // namespace

// Runs before a statement goes straight to libpq or SQLite, past the connection's own calls, so
// that work it still holds back goes first and a stop already asked for is raised before anything
// starts.
void stored_rows::session::begin(connection& c) {
    c.send_waiting();
    c.check_interrupted();
}

// Raises with `what` when the driver has no libpq handle, so callers can use the result without a
// null check. The handle still belongs to the driver and must not be closed here.
PGconn* stored_rows::session::server(connection& c, const QString& what) {
    const QSqlDatabase db = c.live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), c.source(), what);
    return pg;
}

sqlite3* stored_rows::session::embedded(connection& c) {
    // Called for its effect alone; the SQLite handle is asked for only after it.
    c.live_handle();
    sqlite3* h = c.embedded_handle();
    if (!h)
        raise(QStringLiteral("statement"), c.source(), QStringLiteral("rows as stored need the embedded database"));
    return h;
}

// The error of a statement run straight through libpq, raised as the
// driver's would be; a statement the connection's stop ended raises the
// interrupt error.
void stored_rows::session::fail_on_server(connection& c, PGconn* pg, const PGresult* a, const QString& sql) {
    const char* code = a ? PQresultErrorField(a, PG_DIAG_SQLSTATE) : nullptr;
    // The result's own message is preferred; the connection's is the fallback when there is no
    // result or its text is empty.
    const char* message = a && *PQresultErrorMessage(a) ? PQresultErrorMessage(a) : PQerrorMessage(pg);
    // The stop is looked at first, because a statement it ended also comes back as an ordinary
    // server error.
    if (c.interrupted())
        c.check_interrupted();
    c.fail(QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(message), QSqlError::StatementError,
                     QString::fromLatin1(code ? code : "")),
           sql);
}

void stored_rows::session::fail_embedded(connection& c, sqlite3* h, int code, const QString& action,
                                         const QString& sql) {
    // Copied at once: SQLite may overwrite this text at the next call on the same handle.
    const QString message = QString::fromUtf8(sqlite3_errmsg(h));
    if (c.interrupted())
        c.check_interrupted();
    c.fail(QSqlError(action, message, QSqlError::StatementError, QString::number(code)), sql);
}


// Only prepares the statement; no row is read until next(). When preparing fails SQLite leaves the
// statement null, so there is nothing to finalize.
stored_rows::stored_rows(connection& from, const QString& select) : from_(from), select_(select) {
    session::begin(from);
    sqlite3* h = session::embedded(from);
    const QByteArray sql = select.toUtf8();
    const int rc = sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        from.fail(QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(h)),
                            QSqlError::StatementError, QString::number(rc)),
                  select);
}

stored_rows::~stored_rows() { sqlite3_finalize(statement_); }

int stored_rows::columns() const { return sqlite3_column_count(statement_); }

// Moves to the next row; values taken from the statement before are no longer valid after this
// call.
bool stored_rows::next() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* h = sqlite3_db_handle(statement_);
    // The low byte is the primary code: an extended 517 (a busy snapshot) is reported as 5 (busy).
    from_.fail(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                         QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h) & 0xff)),
               select_);
}

// Learns the column types and identity columns, lifts the time-out, then starts the COPY. The
// order matters, since once the COPY is open the session takes no other statement until it ends.
copy_into::copy_into(connection& to, const QString& table, const QStringList& columns) : to_(to) {
    stored_rows::session::begin(to);
    pg_ = stored_rows::session::server(to, QStringLiteral("a bulk copy needs the server: ") + table);
    const QString list = columns.join(QStringLiteral(", "));
    const auto failed = [&](const answer& a, const QString& sql) {
        stored_rows::session::fail_on_server(to_, pg_, a.get(), sql);
    };
    // The columns' types, as the server has them: a bytea takes its bytes
    // in hex, every other type the text of its value.
    const QString probe = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE false");
    {
        const answer a = run(pg_, probe.toUtf8());
        if (!a || PQresultStatus(a.get()) != PGRES_TUPLES_OK)
            failed(a, probe);
        // One flag per column, in the order of `columns`. The probe returns no rows, but its
        // result still describes every column.
        for (int i = 0; i < PQnfields(a.get()); ++i)
            bytes_.push_back(PQftype(a.get(), i) == bytea_oid);
        const QByteArray named = literal(pg_, table);
        const QByteArray identities_sql =
            "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(" + named +
            ") AND attidentity <> '' AND attnum > 0 AND NOT attisdropped";
        const answer ids = run(pg_, identities_sql);
        if (!ids || PQresultStatus(ids.get()) != PGRES_TUPLES_OK)
            failed(ids, QString::fromUtf8(identities_sql));
        // Names are compared as the server reports them, so a column written quoted or in another
        // case in `columns` still matches. The position is kept to find the caller's spelling
        // again in finish().
        for (int r = 0; r < PQntuples(ids.get()); ++r)
            for (int i = 0; i < PQnfields(a.get()); ++i)
                if (qstrcmp(PQgetvalue(ids.get(), r, 0), PQfname(a.get(), i)) == 0)
                    identities_.emplace_back(i, QByteArray(PQfname(a.get(), i)));
    }
    columns_ = columns;
    table_ = table;
    // One statement as long as the table: the time-out, meant for one
    // statement's own work, is lifted for it, inside a transaction only
    // until it ends.
    local_ = to.transaction_depth() > 0;
    {
        const answer a = run(pg_, "SELECT current_setting('statement_timeout')");
        if (!a || PQresultStatus(a.get()) != PGRES_TUPLES_OK)
            failed(a, QStringLiteral("statement_timeout"));
        // Kept as the server's own text, so it can be handed back unchanged by restore_timeout().
        timeout_before_ = QByteArray(PQgetvalue(a.get(), 0, 0));
        const answer lifted = run(pg_, local_ ? "SET LOCAL statement_timeout = 0" : "SET statement_timeout = 0");
        if (!lifted || PQresultStatus(lifted.get()) != PGRES_COMMAND_OK)
            failed(lifted, QStringLiteral("statement_timeout"));
    }
    // The column list fixes the order in which put() must deliver the fields of each row.
    statement_ = QStringLiteral("COPY ") + table + QStringLiteral(" (") + list + QStringLiteral(") FROM STDIN");
    const answer a = run(pg_, statement_.toUtf8());
    if (!a || PQresultStatus(a.get()) != PGRES_COPY_IN) {
        restore_timeout();
        failed(a, statement_);
    }
    open_ = true;
}

void copy_into::restore_timeout() {
    // Any failure here shows at the session's next statement.
    const QByteArray sql = QByteArrayLiteral("SELECT set_config('statement_timeout', '") + timeout_before_ +
                           (local_ ? QByteArrayLiteral("', true)") : QByteArrayLiteral("', false)"));
    run(pg_, sql);
}

// Ends the copy without raising, which lets the destructor use it. With a `failure` text the
// server rejects the whole copy, so none of its rows stay.
void copy_into::end(const char* failure) {
    open_ = false;
    PQputCopyEnd(pg_, failure);
    // Results are read until null; before that libpq accepts no new command on this connection.
    while (PGresult* r = PQgetResult(pg_))
        PQclear(r);
}

copy_into::~copy_into() {
    if (!open_)
        return;
    end("the copy was stopped");
    if (!local_)
        restore_timeout();
}

void copy_into::put(const char* data, qsizetype size) {
    if (to_.interrupted())
        to_.check_interrupted();
    while (size > 0) {
        // libpq takes the length as an int, so large data goes in pieces of at most 1 MiB: 2.5 MiB
        // is sent as 1, 1 and 0.5. A piece may end in the middle of a row, as COPY reads one
        // continuous stream.
        const int piece = static_cast<int>(std::min<qsizetype>(size, 1 << 20));
        if (PQputCopyData(pg_, data, piece) != 1) {
            // The connection failed under the copy: its error is the answer's.
            finish();
            return;
        }
        data += piece;
        size -= piece;
    }
}

// Completes the copy and returns the number of rows the server took; a second call returns 0.
int copy_into::finish() {
    if (!open_)
        return 0;
    // Cleared before anything can raise, so the destructor does not try to end the same copy
    // again.
    open_ = false;
    const bool sent = PQputCopyEnd(pg_, nullptr) == 1;
    answer last(PQgetResult(pg_), &PQclear);
    while (PGresult* r = PQgetResult(pg_))
        PQclear(r);
    const bool ok = sent && last && PQresultStatus(last.get()) == PGRES_COMMAND_OK;
    const int rows = ok ? QByteArray(PQcmdTuples(last.get())).toInt() : 0;
    const char* code = last ? PQresultErrorField(last.get(), PG_DIAG_SQLSTATE) : nullptr;
    // Code and message are copied before restore_timeout() runs, as another statement replaces the
    // connection's error text.
    const QString message = QString::fromUtf8(last ? PQresultErrorMessage(last.get()) : PQerrorMessage(pg_));
    const QString sqlstate = QString::fromLatin1(code ? code : "");
    // A failed copy inside a transaction ends it, and the lifted time-out with it.
    if (ok || !local_)
        restore_timeout();
    if (!ok) {
        if (to_.interrupted())
            to_.check_interrupted();
        to_.fail(QSqlError(QStringLiteral("Unable to create query"), message, QSqlError::StatementError, sqlstate),
                 statement_);
    }
    // The next row the program adds takes the number after the highest copied.
    for (const auto& [at, name] : identities_) {
        const QString column = columns_.at(at);
        // With 41 as the highest value copied, the next generated one is 42. An empty table has a
        // null maximum, so HAVING drops the row and the sequence is left alone. The sequence
        // lookup takes the server's plain column name, max() the caller's spelling.
        const QByteArray sql = "SELECT setval(pg_get_serial_sequence(" + literal(pg_, table_) + ", " +
                               literal(pg_, QString::fromUtf8(name)) + "), max(" + column.toUtf8() + ")) FROM " +
                               table_.toUtf8() + " HAVING max(" + column.toUtf8() + ") IS NOT NULL";
        const answer set = run(pg_, sql);
        if (!set || PQresultStatus(set.get()) != PGRES_TUPLES_OK)
            stored_rows::session::fail_on_server(to_, pg_, set.get(), QString::fromUtf8(sql));
    }
    return rows;
}

// The select becomes part of the COPY text, so it must carry its values itself; nothing is bound
// to it.
copy_out::copy_out(connection& from, const QString& select) : from_(from) {
    stored_rows::session::begin(from);
    pg_ = stored_rows::session::server(from, QStringLiteral("a bulk read needs the server"));
    statement_ = QStringLiteral("COPY (") + select + QStringLiteral(") TO STDOUT");
    const answer a = run(pg_, statement_.toUtf8());
    if (!a || PQresultStatus(a.get()) != PGRES_COPY_OUT)
        stored_rows::session::fail_on_server(from, pg_, a.get(), statement_);
    open_ = true;
}

// The piece belongs to libpq and lasts only until the next call of next() or the end of this
// object.
void copy_out::release() {
    PQfreemem(piece_);
    piece_ = nullptr;
    size_ = 0;
}

bool copy_out::next() {
    release();
    if (!open_)
        return false;
    // Waits for data. A positive result is the piece's length, -1 means the stream ended and -2
    // that reading failed.
    const int n = PQgetCopyData(pg_, &piece_, 0);
    if (n > 0) {
        size_ = n;
        return true;
    }
    open_ = false;
    piece_ = nullptr;
    // The end of the stream alone doesn't prove success: the server's final status does, so an
    // error raised halfway through the select is found here.
    answer last(PQgetResult(pg_), &PQclear);
    while (PGresult* r = PQgetResult(pg_))
        PQclear(r);
    if (n == -1 && last && PQresultStatus(last.get()) == PGRES_COMMAND_OK)
        return false;
    stored_rows::session::fail_on_server(from_, pg_, last.get(), statement_);
}

copy_out::~copy_out() {
    release();
    if (!open_)
        return;
    // The server stops sending; what it sent before is read and dropped.
    if (PGcancel* c = PQgetCancel(pg_)) {
        char error[256];
        PQcancel(c, error, sizeof error);
        PQfreeCancel(c);
    }
    char* piece = nullptr;
    while (PQgetCopyData(pg_, &piece, 0) > 0) {
        PQfreemem(piece);
        piece = nullptr;
    }
    while (PGresult* r = PQgetResult(pg_))
        PQclear(r);
}

stored_insert::stored_insert(connection& to, const QString& table, const QStringList& columns)
    : to_(to), columns_(int(columns.size())) {
    stored_rows::session::begin(to);
    sqlite3* h = stored_rows::session::embedded(to);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Two columns a and b give "INSERT INTO t (a, b) VALUES (?, ?)". It is prepared once and run
    // again for each row.
    statement_ = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QByteArray sql = statement_.toUtf8();
    const int rc = sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &insert_, nullptr);
    if (rc != SQLITE_OK)
        stored_rows::session::fail_embedded(to, h, rc & 0xff, QStringLiteral("Unable to execute statement"), statement_);
}

stored_insert::~stored_insert() { sqlite3_finalize(insert_); }

// `row` must stand on a row and have at least as many columns as the insert, in the same order.
void stored_insert::put(sqlite3_stmt* row) {
    if (to_.interrupted())
        stored_rows::session::begin(to_);
    for (int i = 0; i < columns_; ++i)
        sqlite3_bind_value(insert_, i + 1, sqlite3_column_value(row, i));
    const int rc = sqlite3_step(insert_);
    if (rc == SQLITE_DONE) {
        // Values can be bound again only after a reset. It keeps the old bindings, but the loop
        // above replaces every one for the next row.
        sqlite3_reset(insert_);
        return;
    }
    // The statement stays as the step left it: the next step resets it.
    stored_rows::session::fail_embedded(to_, sqlite3_db_handle(insert_), rc & 0xff, QStringLiteral("Unable to fetch row"),
                          statement_);
}

}  // namespace db
