// The connection's transactions and locks: a loss inside a transaction, interrupts, lock waits, same_database.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/db_error.h"
#include "platform/db/lock_wait.h"
#include "platform/db/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <vector>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

void connection::set_busy_wait_ms(int ms) {
    if (busy_)
        busy_->limit_ms = std::max(0, ms);
}

bool connection::session_gone() const {
    if (!QSqlDatabase::contains(name_))
        return true;
    const QSqlDatabase db = handle();
    if (!db.isOpen() || !db.driver())
        return true;
    const QVariant h = db.driver()->handle();
    if (settings_.kind == backend::postgres) {
        PGconn* pg = pg_handle(h);
        return !pg || PQstatus(pg) == CONNECTION_BAD;
    }
    return sqlite_handle(h) == nullptr;
}

bool connection::session_answers() const {
    const QSqlDatabase db = handle();
    PGconn* pg = db.isOpen() && db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    // libpq finds the closed socket only as it reads from it: what is there
    // to read is read (nothing, on a live idle session), and a socket closed
    // by the server ends the session then.
    return pg && PQconsumeInput(pg) == 1 && PQstatus(pg) != CONNECTION_BAD;
}

void connection::fail(const QSqlError& error, const QString& statement) {
    db_error e = make_error(error, source(), statement);
    // A wait for the database that an interrupt ended is the interrupt.
    if (interrupted() && is_lock_wait(e))
        check_interrupted();
    // A server that ends the session says so before libpq sees the socket
    // close: the connection-exception class and the shutdown codes mean lost.
    const QString code = error.nativeErrorCode();
    const bool ending = settings_.kind == backend::postgres &&
                        (code.startsWith(QStringLiteral("08")) || code == QStringLiteral("57P01") ||
                         code == QStringLiteral("57P02") || code == QStringLiteral("57P03"));
    if (!ending && !session_gone() && !(settings_.kind == backend::postgres && code.isEmpty() && !session_answers())) {
        // A write the data folder does not allow (its files read-only, or
        // the folder, where the journal is made).
        if (settings_.kind == backend::sqlite && (error.nativeErrorCode().toInt() & 0xFF) == SQLITE_READONLY)
            e.notice = unwritable_folder_notice(settings_.data_folder);
        throw db_exception(e);
    }
    // The driver often has no code of its own for a connection it finds
    // closed: the back end's code for that state stands in, never a bare 0.
    if (error.nativeErrorCode().isEmpty()) {
        if (settings_.kind == backend::postgres) {
            e.number = QStringLiteral("08006");  // SQLSTATE connection_failure
        } else {
            e.number = QString::number(SQLITE_MISUSE);
        }
    }
    if (error.databaseText().trimmed().isEmpty() && error.driverText().trimmed().isEmpty()) {
        const QString text = settings_.kind == backend::postgres
                                 ? QStringLiteral("server closed the connection")
                                 : QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)) +
                                       QStringLiteral(": the database connection is closed");
        e.description = text;
    }
    e.connection_lost = true;
    if (depth_ > 0) {
        e.rolled_back = true;
        e.description += rolled_back_sentence;
    }
    e.notice = lost_notice(e.rolled_back);
    lost_ = true;
    lost_error_ = e;
    throw db_exception(e);
}

void connection::ensure_live() {
    if (!lost_)
        return;
    if (depth_ > 0) {
        db_error e = lost_error_;
        if (!e.rolled_back) {
            e.rolled_back = true;
            e.description += rolled_back_sentence;
            e.notice = lost_notice(true);
        }
        throw db_exception(e);
    }
    const QString name = database_;
    try {
        open_database(name, false);
    } catch (...) {
        // Still unreachable: the next statement tries again.
        database_ = name;
        lost_ = true;
        throw;
    }
}

bool connection::server_answers() const {
    if (settings_.kind != backend::postgres)
        return true;
    const QByteArray host = settings_.host.toUtf8(), port = QByteArray::number(settings_.port),
                     user = settings_.user.toUtf8(), database = settings_.maintenance_database.toUtf8(),
                     timeout = QByteArray::number(std::max(1, settings_.timeout_seconds));
    std::vector<const char*> keys, values;
    const auto add = [&](const char* key, const QByteArray& value) {
        if (value.isEmpty() || value == "0")
            return;
        keys.push_back(key);
        values.push_back(value.constData());
    };
    add("host", host);
    add("port", port);
    add("user", user);
    add("dbname", database);
    add("connect_timeout", timeout);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // A server that answers but refuses the login is there: PQPING_OK.
    return PQpingParams(keys.data(), values.data(), 0) == PQPING_OK;
}

QString connection::lost_notice(bool rolled_back) const {
    const QString where = server_label(settings_);
    if (!server_answers())
        return server_unreachable_notice(where);
    return rolled_back ? session_renewed_rolled_back_notice(where) : session_renewed_notice(where);
}

void connection::check_interrupted() const {
    if (interrupted())
        raise(settings_.kind == backend::postgres ? QStringLiteral("57014") : QString::number(SQLITE_INTERRUPT),
              source(), QStringLiteral("interrupted"));
}

std::unique_ptr<interrupter> connection::make_interrupter() {
    std::unique_ptr<interrupter> it(new interrupter);
    if (!stopped_)
        stopped_ = std::make_shared<std::atomic_bool>(false);
    it->stopped_ = stopped_;
    const QSqlDatabase db = handle();
    const QVariant h = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (settings_.kind == backend::postgres) {
        if (PGconn* pg = pg_handle(h))
            it->pg_ = PQgetCancel(pg);
    } else {
        it->sqlite_ = sqlite_handle(h);
    }
    return it;
}

interrupter::~interrupter() {
    if (pg_)
        PQfreeCancel(pg_);
}

void interrupter::interrupt() {
    // The flag first: a statement that starts after the cancel reached the
    // server is refused as well.
    stopped_->store(true);
    if (pg_) {
        char message[256];
        PQcancel(pg_, message, sizeof message);
    }
    if (sqlite_)
        sqlite3_interrupt(sqlite_);
}

bool same_database(connection& a, connection& b) {
    if (&a == &b)
        return true;
    if (a.kind() != b.kind())
        return false;
    if (a.kind() == backend::sqlite) {
        const auto path = [](const connection& c) {
            const QFileInfo f(c.database_file(c.database_name()));
            const QString real = f.canonicalFilePath();
            return real.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : real;
        };
        return path(a) == path(b);
    }
    // The server names itself nowhere the same way for every route to it, but
    // an advisory lock is one per database of a server: a key that a's
    // session holds is refused to b's exactly when both are the same database.
    qint64 key = 0;
    for (int tries = 0;; ++tries) {
        key = static_cast<qint64>(QRandomGenerator::global()->generate64() >> 1);
        if (a.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key}).toBool())
            break;
        // Another session holds that key: another one is drawn.
        if (tries == 8)
            raise(QStringLiteral("55P03"), a.source(), QStringLiteral("no advisory lock to compare databases"));
    }
    bool held_by_b = false;
    try {
        held_by_b = b.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key}).toBool();
        if (held_by_b)
            b.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
    } catch (...) {
        a.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
        throw;
    }
    a.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
    return !held_by_b;
}

}  // namespace db
