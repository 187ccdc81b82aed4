// The bulk paths of a copy between the two back ends: the embedded database
// read as it stores its values, the server written through COPY.
#include "platform/db/bulk_copy.h"

#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

namespace db {
namespace {

constexpr Oid bytea_oid = 17;

using answer = std::unique_ptr<PGresult, void (*)(PGresult*)>;

answer run(PGconn* pg, const QByteArray& sql) { return answer(PQexec(pg, sql.constData()), &PQclear); }

}  // namespace

stored_rows::stored_rows(connection& from, const QString& select) : from_(from), select_(select) {
    from.check_interrupted();
    from.send_waiting();
    from.live_handle();
    sqlite3* h = from.embedded_handle();
    if (!h)
        raise(QStringLiteral("statement"), from.source(), QStringLiteral("rows as stored need the embedded database"));
    const QByteArray sql = select.toUtf8();
    const int rc = sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        from.fail(QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(h)),
                            QSqlError::StatementError, QString::number(rc)),
                  select);
}

stored_rows::~stored_rows() { sqlite3_finalize(statement_); }

int stored_rows::columns() const { return sqlite3_column_count(statement_); }

bool stored_rows::next() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* h = sqlite3_db_handle(statement_);
    from_.fail(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                         QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h) & 0xff)),
               select_);
}

copy_into::copy_into(connection& to, const QString& table, const QStringList& columns) : to_(to) {
    to.send_waiting();
    to.check_interrupted();
    const QSqlDatabase db = to.live_handle();
    pg_ = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg_)
        raise(QStringLiteral("statement"), to.source(), QStringLiteral("a bulk copy needs the server: ") + table);
    const QString list = columns.join(QStringLiteral(", "));
    const auto failed = [&](const answer& a, const QString& sql) {
        const char* code = a ? PQresultErrorField(a.get(), PG_DIAG_SQLSTATE) : nullptr;
        to_.fail(QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(PQerrorMessage(pg_)),
                           QSqlError::StatementError, QString::fromLatin1(code ? code : "")),
                 sql);
    };
    // The columns' types, as the server has them: a bytea takes its bytes
    // in hex, every other type the text of its value.
    const QString probe = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE false");
    {
        const answer a = run(pg_, probe.toUtf8());
        if (!a || PQresultStatus(a.get()) != PGRES_TUPLES_OK)
            failed(a, probe);
        for (int i = 0; i < PQnfields(a.get()); ++i)
            bytes_.push_back(PQftype(a.get(), i) == bytea_oid);
    }
    // One statement as long as the table: the time-out, meant for one
    // statement's own work, is lifted for it, inside a transaction only
    // until it ends.
    local_ = to.transaction_depth() > 0;
    {
        const answer a = run(pg_, "SELECT current_setting('statement_timeout')");
        if (!a || PQresultStatus(a.get()) != PGRES_TUPLES_OK)
            failed(a, QStringLiteral("statement_timeout"));
        timeout_before_ = QByteArray(PQgetvalue(a.get(), 0, 0));
        const answer lifted = run(pg_, local_ ? "SET LOCAL statement_timeout = 0" : "SET statement_timeout = 0");
        if (!lifted || PQresultStatus(lifted.get()) != PGRES_COMMAND_OK)
            failed(lifted, QStringLiteral("statement_timeout"));
    }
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

void copy_into::end(const char* failure) {
    open_ = false;
    PQputCopyEnd(pg_, failure);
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

int copy_into::finish() {
    if (!open_)
        return 0;
    open_ = false;
    const bool sent = PQputCopyEnd(pg_, nullptr) == 1;
    answer last(PQgetResult(pg_), &PQclear);
    while (PGresult* r = PQgetResult(pg_))
        PQclear(r);
    const bool ok = sent && last && PQresultStatus(last.get()) == PGRES_COMMAND_OK;
    const int rows = ok ? QByteArray(PQcmdTuples(last.get())).toInt() : 0;
    const char* code = last ? PQresultErrorField(last.get(), PG_DIAG_SQLSTATE) : nullptr;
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
    return rows;
}

}  // namespace db
