#include "platform/db/connection.h"

#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/exact_functions.h"
#include "platform/db/lock_wait.h"
#include "platform/db/private_files.h"
#include "platform/db/server_value.h"
#include "platform/db/sql_literal.h"
#include "platform/db/statement.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <libpq-fe.h>
#include <list>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace db {
namespace {

QAtomicInt connection_counter;

QString next_connection_name(const QString& base) {
    return base + QStringLiteral("#") + QString::number(connection_counter.fetchAndAddRelaxed(1));
}

// A short-lived connection to the server's maintenance database, for the
// statements that work on whole databases.
class maintenance_handle {
public:
    explicit maintenance_handle(QSqlDatabase db) : name_(db.connectionName()) { db_ = db; }
    ~maintenance_handle() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

void exec_on(QSqlDatabase& db, const QString& sql, const QString& source) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        raise(q.lastError(), source, sql);
}

// Makes the data folder (owner-only when new) and an empty database file
// 0600 before the driver does, so its journal and WAL files, which SQLite
// creates with the database file's permissions, are owner-only too. False
// when the folder cannot be written.
bool prepare_data_file(const QString& folder, const QString& file) {
    if (!make_private_folder(folder) || !QFileInfo(folder).isWritable())
        return false;
    if (!QFileInfo::exists(file)) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            f.close();
    }
    return true;
}

void make_data_file_private(const QString& file) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        make_private_file(file + suffix);
}

// The driver's error with the Persian notice naming the folder before it.
[[noreturn]] void raise_unwritable(db_error e, const QString& folder) {
    e.notice = unwritable_folder_notice(folder);
    e.description = e.notice + QStringLiteral(" ") + e.description;
    throw db_exception(e);
}

// What a statement does, by its first word: reads or changes rows; begins,
// ends or marks a transaction; or anything else (a table made, altered or
// dropped, a database attached, a setting), which may change what a
// prepared statement means.
enum class statement_sort { rows, transaction_control, other };

statement_sort sort_of(const QString& sql) {
    qsizetype at = 0;
    while (at < sql.size() && (sql.at(at).isSpace() || sql.at(at) == QLatin1Char('(')))
        ++at;
    qsizetype end = at;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(at, end - at);
    const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    if (is("SELECT") || is("INSERT") || is("UPDATE") || is("DELETE") || is("WITH"))
        return statement_sort::rows;
    if (is("BEGIN") || is("COMMIT") || is("ROLLBACK") || is("SAVEPOINT") || is("RELEASE"))
        return statement_sort::transaction_control;
    return statement_sort::other;
}

// The statement's own first word, past the common table expressions of a
// WITH: the first of SELECT, INSERT, UPDATE, DELETE, VALUES and TABLE
// outside brackets and quotes.
QStringView main_word(const QString& sql) {
    int depth = 0;
    bool first = true;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                return {};
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        const QStringView word = QStringView(sql).mid(i, end - i);
        const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
        if (first && !is("WITH"))
            return word;
        first = false;
        if (depth == 0 && (is("SELECT") || is("INSERT") || is("UPDATE") || is("DELETE") || is("VALUES") || is("TABLE")))
            return word;
        i = end;
    }
    return {};
}

// An INSERT, UPDATE or DELETE (after its WITH, if any) that gives back no
// rows.
bool writes_without_rows(const QString& sql) {
    const QStringView word = main_word(sql);
    const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    return (is("INSERT") || is("UPDATE") || is("DELETE")) && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}

// A setting of how long the server waits (for a lock, for a statement),
// which leaves what every prepared statement means as it was.
bool sets_a_wait(const QString& sql) {
    static const QRegularExpression wait(
        QStringLiteral("^\\s*SET\\s+(?:LOCAL\\s+|SESSION\\s+)?(?:lock_timeout|statement_timeout)\\s*(?:=|TO\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    return !sql.contains(QLatin1Char(';')) && wait.match(sql).hasMatch();
}

// The drivers' own handles; null for another driver's handle or none.
PGconn* pg_handle(const QVariant& h) {
    // The driver names the handle by libpq's struct tag.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

sqlite3* sqlite_handle(const QVariant& h) {
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// The column names of a server's answer. The same few statements answer
// again and again (a save reads the same record's fifty columns every
// time): their names are made once a thread and shared after, keyed by the
// bytes the server sent.
QStringList column_names_of(const PGresult* result) {
    const int columns = PQnfields(result);
    QByteArray key;
    for (int c = 0; c < columns; ++c) {
        key += PQfname(result, c);
        key += '\0';
    }
    thread_local QHash<QByteArray, QStringList> known;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return it.value();
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(PQfname(result, c));
    // Bounded: a program that builds statements of ever new columns keeps
    // no more than these.
    if (known.size() >= 256)
        known.clear();
    known.insert(key, names);
    return names;
}

// The rows of the server's text answer, as statement::fetch makes them.
row_set rows_of(const PGresult* result) {
    const int columns = PQnfields(result);
    const int count = PQntuples(result);
    QStringList names = column_names_of(result);
    std::vector<QVariantList> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << server_value(result, r, c);
        rows.push_back(std::move(row));
    }
    return row_set(std::move(names), std::move(rows));
}

}  // namespace

// The statements kept prepared, the one run last first. A statement is
// taken out while it runs, so a run of the same text within it prepares a
// statement of its own.
struct connection::kept_statements {
    static constexpr std::size_t most = 64;
    using entry = std::pair<QString, std::unique_ptr<statement>>;
    std::list<entry> order;
    QHash<QString, std::list<entry>::iterator> by_text;

    std::unique_ptr<statement> take(const QString& sql) {
        const auto it = by_text.find(sql);
        if (it == by_text.end())
            return nullptr;
        std::unique_ptr<statement> s = std::move(it.value()->second);
        order.erase(it.value());
        by_text.erase(it);
        return s;
    }
    void put(const QString& sql, std::unique_ptr<statement> s) {
        if (const auto it = by_text.find(sql); it != by_text.end()) {
            order.erase(it.value());
            by_text.erase(it);
        }
        order.emplace_front(sql, std::move(s));
        by_text.insert(sql, order.begin());
        if (order.size() > most) {
            by_text.remove(order.back().first);
            order.pop_back();
        }
    }
    void clear() {
        by_text.clear();
        order.clear();
        run_once.clear();
    }

    // The statements run once on the session and not kept: the next run of
    // one of them is kept. Forgotten all at once past a bound, so that a
    // program that builds many statements holds no long list of them.
    QSet<QString> run_once;
    bool first_run(const QString& sql) {
        if (by_text.contains(sql) || run_once.contains(sql))
            return false;
        if (run_once.size() >= 256)
            run_once.clear();
        run_once.insert(sql);
        return true;
    }
};

struct connection::kept_plans {
    static constexpr int most = 64;
    QHash<QString, QByteArray> by_text;
    QList<QByteArray> to_drop;
    int session = -1;
    int made = 0;

    // Plans of an earlier session are gone with it.
    void on_session(int now) {
        if (session == now)
            return;
        by_text.clear();
        to_drop.clear();
        session = now;
    }
    void forget() {
        for (const QByteArray& name : std::as_const(by_text))
            to_drop.push_back(name);
        by_text.clear();
    }
    void forget(const QString& sql) {
        if (const auto it = by_text.find(sql); it != by_text.end()) {
            to_drop.push_back(it.value());
            by_text.erase(it);
        }
    }
};

// SQLite's wait for a database another connection holds, in place of its
// own busy time-out, whose sleeps do not hear an interrupt: short sleeps
// until the limit, ending at once when the connection was interrupted.
struct connection::busy_wait {
    std::atomic<int> limit_ms{0};
    std::shared_ptr<std::atomic_bool> stopped;
    std::chrono::steady_clock::time_point began;

    static int wait(void* self, int tries) {
        auto* w = static_cast<busy_wait*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0)
            w->began = now;
        if (w->stopped->load())
            return 0;
        using std::chrono::microseconds;
        const auto waited = std::chrono::duration_cast<microseconds>(now - w->began).count();
        const long long left = w->limit_ms.load() * 1000LL - waited;
        if (left <= 0)
            return 0;
        // Short sleeps for a lock held for a moment (another workstation's
        // save holds it for about a millisecond: a sleep of a whole one
        // leaves it free most of the time it waits). Saves that follow each
        // other keep it so for as long as they go on, each taking it again
        // a moment after it gave it up: the first fifty milliseconds keep
        // the sleeps that short, so that the waiting workstation finds it
        // free in the moment between two saves. Never longer than a few
        // milliseconds, so that an interrupt ends the wait at once.
        static constexpr int steps_us[] = {100, 100, 200, 200};
        const int step = tries < int(std::size(steps_us)) ? steps_us[tries] : waited < 50'000 ? 250 : 5000;
        std::this_thread::sleep_for(microseconds(std::min<long long>(step, left)));
        return w->stopped->load() ? 0 : 1;
    }
};

QString unwritable_folder_notice(const QString& folder) {
    return QStringLiteral(" در پوشه اطلاعات ") + QDir::toNativeSeparators(folder) +
           QStringLiteral(" امكان نوشتن وجود ندارد ");
}

namespace {

// The embedded database counts the memory it takes under one lock of the
// whole process, at every allocation: two connections reading at once in
// two threads (a window's lists read beside it) then take turns, as slow
// together as one after the other. Nothing here reads that count. Only
// possible before the library's first use, so done as the first connection
// is made; later it is left as it is.
void stop_embedded_memory_count() {
    static const bool stopped = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)stopped;
}

}  // namespace

QString year_database_name(int year) {
    return QStringLiteral("account") + QString::number(year);
}

connection::connection(connection_settings settings, QString name)
    : settings_(std::move(settings)),
      dialect_(make_dialect(settings_.kind)),
      name_(next_connection_name(name.isEmpty() ? QStringLiteral("tolid") : name)),
      kept_(std::make_unique<kept_statements>()),
      plans_(std::make_unique<kept_plans>()) {
    if (settings_.kind == backend::sqlite)
        stop_embedded_memory_count();
}

void connection::set_busy_wait_ms(int ms) {
    if (busy_)
        busy_->limit_ms = std::max(0, ms);
}

connection::~connection() {
    close();
}

QString connection::source() const {
    return settings_.kind == backend::sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QSqlDatabase connection::handle() const {
    return QSqlDatabase::database(name_, false);
}

bool connection::is_open() const {
    return (QSqlDatabase::contains(name_) && handle().isOpen()) || (lost_ && !database_.isEmpty());
}

QString connection::server_encoding() const {
    if (settings_.kind != backend::postgres || !QSqlDatabase::contains(name_))
        return {};
    const QSqlDatabase db = handle();
    PGconn* pg = db.isOpen() && db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    const char* encoding = pg ? PQparameterStatus(pg, "server_encoding") : nullptr;
    return encoding ? QString::fromLatin1(encoding) : QString();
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

sqlite3* connection::embedded_handle() const {
    const QSqlDatabase db = handle();
    return db.isValid() && db.driver() ? sqlite_handle(db.driver()->handle()) : nullptr;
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
    if (!ending && !session_gone())
        throw db_exception(e);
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

void connection::add_session_step(std::function<void(connection&)> step) {
    session_steps_.push_back(std::move(step));
    if (is_open() && !lost_)
        session_steps_.back()(*this);
}

void connection::check_plain_database_name(const QString& name) const {
    if (!is_plain_name(name))
        raise(QStringLiteral("name"), source(), QStringLiteral("not a plain database name: ") + name);
}

QString connection::file_of(const QString& name) const {
    return QDir(settings_.data_folder).filePath(name.toLower() + QStringLiteral(".db"));
}

QSqlDatabase connection::open_maintenance() const {
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->driver_name(), next_connection_name(name_ + QStringLiteral("-admin")));
    db.setHostName(settings_.host);
    if (settings_.port > 0)
        db.setPort(settings_.port);
    db.setUserName(settings_.user);
    db.setPassword(settings_.password);
    db.setDatabaseName(settings_.maintenance_database);
    db.setConnectOptions(QStringLiteral("connect_timeout=") + QString::number(settings_.timeout_seconds));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        const QString n = db.connectionName();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(n);
        raise(error, source());
    }
    return db;
}

void connection::open_database(const QString& name, bool create) {
    check_plain_database_name(name);
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->driver_name(), name_);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool folder_ok = true;
    if (settings_.kind == backend::sqlite) {
        const QString file = file_of(name);
        if (!create && !QFileInfo::exists(file)) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            raise(QStringLiteral("missing"), source(), QStringLiteral("no database ") + name);
        }
        folder_ok = prepare_data_file(settings_.data_folder, file);
        db.setDatabaseName(file);
    } else {
        if (create && !database_exists(name))
            create_database(name);
        db.setHostName(settings_.host);
        if (settings_.port > 0)
            db.setPort(settings_.port);
        db.setUserName(settings_.user);
        db.setPassword(settings_.password);
        db.setDatabaseName(name.toLower());
        // No statement and no lock wait outlasts the configured time-out: a
        // workstation behind another's lock gets the time-out error, not a
        // hang. Given with the connection, the session starts with them.
        const QString ms = QString::number(std::max(0, settings_.timeout_seconds) * 1000);
        db.setConnectOptions(QStringLiteral("connect_timeout=") + QString::number(settings_.timeout_seconds) +
                             QStringLiteral(";options='-c statement_timeout=") + ms +
                             QStringLiteral(" -c lock_timeout=") + ms + QStringLiteral("'"));
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        if (!folder_ok)
            raise_unwritable(make_error(error, source()), settings_.data_folder);
        raise(error, source());
    }
    database_ = name.toLower();
    depth_ = 0;
    lost_ = false;
    ++session_;
    if (settings_.kind == backend::sqlite) {
        // Amounts are added exactly before the first statement can add any.
        register_exact_functions(embedded_handle());
        if (!stopped_)
            stopped_ = std::make_shared<std::atomic_bool>(false);
        if (!busy_)
            busy_ = std::make_unique<busy_wait>();
        busy_->stopped = stopped_;
        busy_->limit_ms = std::max(0, settings_.timeout_seconds) * 1000;
        sqlite3_busy_handler(embedded_handle(), &busy_wait::wait, busy_.get());
        // WAL lets readers go on while one writer works; FULL keeps every
        // committed row through a power cut.
        try {
            exec_direct(QStringLiteral("PRAGMA journal_mode=WAL"));
            exec_direct(QStringLiteral("PRAGMA synchronous=FULL"));
        } catch (const db_exception& e) {
            if (!folder_ok)
                raise_unwritable(e.error(), settings_.data_folder);
            throw;
        }
        make_data_file_private(file_of(name));
    } else {
        if (!settings_.search_path.isEmpty())
            exec_direct(QStringLiteral("SET search_path TO ") + identifier(settings_.search_path));
    }
    for (const auto& step : session_steps_)
        step(*this);
}

void connection::close() {
    // The kept statements go before the handle they were prepared on.
    forget_statements();
    if (QSqlDatabase::contains(name_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    database_.clear();
    depth_ = 0;
    lost_ = false;
    waiting_.clear();
}

QStringList connection::list_databases(const QString& prefix) const {
    QStringList names;
    if (settings_.kind == backend::sqlite) {
        const QStringList files = QDir(settings_.data_folder)
                                      .entryList({prefix + QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            const QString n = f.left(f.size() - 3).toLower();
            if (is_plain_name(n))
                names << n;
        }
    } else {
        maintenance_handle admin(open_maintenance());
        QSqlQuery q(admin.db());
        q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ? AND NOT datistemplate "
                                 "ORDER BY datname COLLATE \"C\""));
        q.addBindValue(prefix.toLower() + QStringLiteral("%"));
        if (!q.exec())
            raise(q.lastError(), source());
        while (q.next())
            names << q.value(0).toString();
    }
    names.sort();
    return names;
}

bool connection::database_exists(const QString& name) const {
    check_plain_database_name(name);
    if (settings_.kind == backend::sqlite)
        return QFileInfo::exists(file_of(name));
    const QString count = QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?");
    // The server's list of databases is the same from each of them: an open
    // session answers without a new one to the maintenance database (a
    // server process started and ended for one row). A session that cannot
    // answer (lost, or in a failed transaction) leaves it to the new one.
    if (!lost_ && !database_.isEmpty() && QSqlDatabase::contains(name_)) {
        QSqlDatabase own = handle();
        if (own.isOpen()) {
            QSqlQuery q(own);
            q.prepare(count);
            q.addBindValue(name.toLower());
            if (q.exec() && q.next())
                return q.value(0).toInt() > 0;
        }
    }
    maintenance_handle admin(open_maintenance());
    QSqlQuery q(admin.db());
    q.prepare(count);
    q.addBindValue(name.toLower());
    if (!q.exec() || !q.next())
        raise(q.lastError(), source());
    return q.value(0).toInt() > 0;
}

void connection::create_database(const QString& name) const {
    check_plain_database_name(name);
    if (settings_.kind == backend::sqlite) {
        const bool folder_ok = prepare_data_file(settings_.data_folder, file_of(name));
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->driver_name(), next_connection_name(name_ + QStringLiteral("-create")));
        const QString n = db.connectionName();
        db.setDatabaseName(file_of(name));
        const bool ok = db.open();
        const QSqlError error = db.lastError();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(n);
        if (!ok && !folder_ok)
            raise_unwritable(make_error(error, source()), settings_.data_folder);
        if (!ok)
            raise(error, source());
        make_data_file_private(file_of(name));
        return;
    }
    maintenance_handle admin(open_maintenance());
    QSqlQuery q(admin.db());
    // UTF8 is what the system's Persian text needs of a server database.
    const QString sql = QStringLiteral("CREATE DATABASE ") + identifier(name) +
                        QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0");
    if (!q.exec(sql)) {
        // Another workstation created it a moment ago: that is what we wanted.
        const QString code = q.lastError().nativeErrorCode();
        if (code == QStringLiteral("42P04") || code == QStringLiteral("23505"))
            return;
        raise(q.lastError(), source(), sql);
    }
}

void connection::rename_database(const QString& from, const QString& to) const {
    check_plain_database_name(from);
    check_plain_database_name(to);
    if (settings_.kind == backend::sqlite) {
        const QString source_file = file_of(from);
        const QString target_file = file_of(to);
        if (QFileInfo::exists(target_file))
            raise(QStringLiteral("exists"), source(), QStringLiteral("database exists: ") + to);
        if (!QFile::rename(source_file, target_file))
            raise(QStringLiteral("rename"), source(), QStringLiteral("cannot rename ") + from + QStringLiteral(" to ") + to);
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(source_file + suffix))
                QFile::rename(source_file + suffix, target_file + suffix);
        return;
    }
    maintenance_handle admin(open_maintenance());
    exec_on(admin.db(), QStringLiteral("ALTER DATABASE ") + identifier(from) + QStringLiteral(" RENAME TO ") + identifier(to),
            source());
}

void connection::drop_database(const QString& name) const {
    check_plain_database_name(name);
    if (settings_.kind == backend::sqlite) {
        const QString file = file_of(name);
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        return;
    }
    maintenance_handle admin(open_maintenance());
    exec_on(admin.db(), QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(name) + QStringLiteral(" WITH (FORCE)"),
            source());
}

void connection::forget_statements() {
    if (kept_)
        kept_->clear();
    if (plans_)
        plans_->forget();
}

void connection::run_kept(const QString& sql, const std::function<void(statement&)>& run) {
    const statement_sort sort = sort_of(sql);
    if (sort == statement_sort::other)
        forget_statements();
    // On the server, inside a transaction a statement is prepared afresh: a
    // plan refused there would take the whole transaction with it. The
    // embedded database plans a kept statement again by itself when another
    // connection changed its tables, in a transaction or not; one that takes
    // a table's columns by "*", whose count that change may move under the
    // driver, plans itself afresh at every run (statement::run).
    const bool server = kind() == backend::postgres;
    const bool keep = sort == statement_sort::rows && !lost_ && (!server || depth_ == 0);
    if (!keep) {
        statement s(*this, sql);
        run(s);
        return;
    }
    // A kept plan that another connection's change made stale is planned
    // again by the statement itself (see statement::run).
    std::unique_ptr<statement> s = kept_->take(sql);
    if (!s)
        s = std::make_unique<statement>(*this, sql);
    run(*s);
    if ((!server || depth_ == 0) && !lost_ && !interrupted())
        kept_->put(sql, std::move(s));
}

bool connection::runs_in_one_message(const QString& sql, const QVariantList& params) const {
    return depth_ > 0 && fits_one_message(sql, params);
}

bool connection::first_run_in_one_message(const QString& sql, const QVariantList& params) {
    return depth_ == 0 && fits_one_message(sql, params) && kept_->first_run(sql);
}

bool connection::fits_one_message(const QString& sql, const QVariantList& params) const {
    return !lost_ && kind() == backend::postgres && sort_of(sql) == statement_sort::rows &&
           std::all_of(params.begin(), params.end(), &connection::takes_as_text);
}

connection::pg_answer connection::run_in_one_message(const QString& sql, const QVariantList& params) {
    const server_values values(params);
    return run_on_server(blob_writer::numbered(sql, 1), values.values, values.lengths,
                         std::vector<int>(params.size(), 0), false);
}

void connection::forget_plans(const std::vector<sent_statement>& statements) {
    for (const sent_statement& s : statements)
        plans_->forget(s.sql);
}

void connection::exec_with_next(const QString& sql, const QVariantList& params) {
    if (runs_in_one_message(sql, params) && writes_without_rows(sql)) {
        waiting_.push_back({sql, params});
        return;
    }
    exec(sql, params);
}

void connection::send_waiting() {
    if (waiting_.empty())
        return;
    const std::vector<sent_statement> writes = std::exchange(waiting_, {});
    run_together(writes, std::vector<bool>(writes.size(), true));
}

bool connection::keeps_plan(const QString& sql, bool in_transaction) {
    // Inside a transaction a plan refused as stale would take the whole
    // transaction with it; a write that gives back no rows cannot be
    // refused so (what a plan gives back is all that may not change under
    // it).
    return writes_without_rows(sql) || (!in_transaction && sort_of(sql) == statement_sort::rows);
}

std::vector<row_set> connection::run_together(const std::vector<sent_statement>& statements,
                                              const std::vector<bool>& keep_plans, std::vector<int>* changed,
                                              std::size_t* done) {
    if (!waiting_.empty()) {
        // The waiting writes go first, in the same trip.
        std::vector<sent_statement> all = std::exchange(waiting_, {});
        const std::size_t before = all.size();
        all.insert(all.end(), statements.begin(), statements.end());
        std::vector<bool> keep(before, true);
        keep.insert(keep.end(), keep_plans.begin(), keep_plans.end());
        std::size_t ran = 0;
        std::vector<int> counts;
        std::vector<row_set> rows;
        try {
            rows = run_together(all, keep, changed ? &counts : nullptr, &ran);
        } catch (...) {
            if (done)
                *done = ran > before ? ran - before : 0;
            throw;
        }
        if (done)
            *done = ran - before;
        if (changed)
            changed->insert(changed->end(), counts.begin() + static_cast<std::ptrdiff_t>(before), counts.end());
        return {std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(before)),
                std::make_move_iterator(rows.end())};
    }
    check_interrupted();
    const QSqlDatabase db = live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), source(), QStringLiteral("statements sent together need the server"));
    const auto driver_error = [&](const QString& message, const QByteArray& code, const QString& sql) {
        fail(QSqlError(QStringLiteral("Unable to create query"), message, QSqlError::StatementError,
                       QString::fromLatin1(code)),
             sql);
    };
    plans_->on_session(session_);
    // What the driver left unread of its last statement is read to its end
    // first, as libpq does before any statement it runs at once.
    while (PGresult* left = PQgetResult(pg))
        PQclear(left);
    if (PQenterPipelineMode(pg) != 1)
        driver_error(QString::fromUtf8(PQerrorMessage(pg)), {}, statements.front().sql);
    // Every message the trip sends, in order; only the statements' answers
    // are kept. The values' texts stay alive until everything was sent.
    enum class sort { statement, prepare, drop };
    std::vector<std::pair<sort, std::size_t>> sent_order;
    std::vector<server_values> values;
    values.reserve(statements.size());
    bool sent = true;
    for (const QByteArray& name : std::as_const(plans_->to_drop)) {
        sent = sent && PQsendQueryParams(pg, ("DEALLOCATE " + name).constData(), 0, nullptr, nullptr, nullptr,
                                         nullptr, 0) == 1;
        sent_order.emplace_back(sort::drop, 0);
    }
    plans_->to_drop.clear();
    std::vector<QString> made;  // the statements whose plans this trip makes
    for (std::size_t i = 0; sent && i < statements.size(); ++i) {
        const sent_statement& s = statements[i];
        values.emplace_back(s.params);
        const server_values& v = values.back();
        const int count = static_cast<int>(v.values.size());
        if (!keep_plans.at(i)) {
            const QByteArray text = blob_writer::numbered(s.sql, 1).toUtf8();
            sent = PQsendQueryParams(pg, text.constData(), count, nullptr, v.values.data(), v.lengths.data(), nullptr,
                                     0) == 1;
            sent_order.emplace_back(sort::statement, i);
            continue;
        }
        QByteArray name = plans_->by_text.value(s.sql);
        if (name.isEmpty()) {
            if (plans_->by_text.size() >= kept_plans::most)
                plans_->forget();
            name = "tolid_plan_" + QByteArray::number(++plans_->made);
            const QByteArray text = blob_writer::numbered(s.sql, 1).toUtf8();
            sent = PQsendPrepare(pg, name.constData(), text.constData(), count, nullptr) == 1;
            sent_order.emplace_back(sort::prepare, i);
            plans_->by_text.insert(s.sql, name);
            made.push_back(s.sql);
            if (!sent)
                break;
        }
        sent = PQsendQueryPrepared(pg, name.constData(), count, v.values.data(), v.lengths.data(), nullptr, 0) == 1;
        sent_order.emplace_back(sort::statement, i);
    }
    const bool synced = sent && PQpipelineSync(pg) == 1;
    const QString send_error = QString::fromUtf8(PQerrorMessage(pg));
    std::vector<row_set> answers;
    answers.reserve(statements.size());
    std::optional<std::size_t> failed;
    QString failed_message;
    QByteArray failed_code;
    // Each message's answer ends with a null result; the sync's closes the
    // whole. A lost server ends the reading with the first null after a
    // null.
    if (synced) {
        std::size_t at = 0;
        bool after_null = false;
        bool gathered = false;
        QStringList gathered_columns;
        std::vector<QVariantList> gathered_rows;
        for (;;) {
            pg_answer r(PQgetResult(pg), &PQclear);
            if (!r) {
                if (after_null || PQstatus(pg) == CONNECTION_BAD)
                    break;
                after_null = true;
                ++at;
                continue;
            }
            after_null = false;
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_PIPELINE_SYNC)
                break;
            if (status == PGRES_PIPELINE_ABORTED || at >= sent_order.size())
                continue;
            const auto [what, index] = sent_order[at];
            // The driver may leave the connection reading a row at a time:
            // such rows are gathered into the one answer they belong to.
            if (status == PGRES_SINGLE_TUPLE) {
                if (!failed && what == sort::statement) {
                    row_set one = rows_of(r.get());
                    if (!gathered)
                        gathered_columns = one.column_names();
                    gathered = true;
                    for (const QVariantList& row : one.rows())
                        gathered_rows.push_back(row);
                }
                continue;
            }
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            // A plan to drop that is gone already is no fault.
            if (!ok && what != sort::drop && !failed) {
                failed = index;
                failed_message = QString::fromUtf8(PQresultErrorMessage(r.get()));
                const char* code = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
                failed_code = code ? QByteArray(code) : QByteArray();
            }
            if (ok && what == sort::statement && !failed) {
                if (gathered) {
                    answers.push_back(row_set(std::exchange(gathered_columns, {}), std::exchange(gathered_rows, {})));
                    gathered = false;
                } else {
                    answers.push_back(rows_of(r.get()));
                }
                if (changed)
                    changed->push_back(QByteArray(PQcmdTuples(r.get())).toInt());
            }
        }
    }
    PQexitPipelineMode(pg);
    if (done)
        *done = answers.size();
    const bool complete = synced && !failed && answers.size() == statements.size();
    if (!complete) {
        // A plan made in a trip that failed may not exist: it is made again.
        for (const QString& sql : made)
            plans_->forget(sql);
    }
    if (!synced)
        driver_error(send_error, {}, statements.back().sql);
    if (failed) {
        const QString& sql = statements.at(*failed).sql;
        // A kept plan that a change of a table's columns made stale, outside
        // a transaction: planned again and the reads run once more.
        const db_error e = make_error(QSqlError(QStringLiteral("Unable to create query"), failed_message,
                                                QSqlError::StatementError, QString::fromLatin1(failed_code)),
                                      source());
        if (keep_plans.at(*failed) && stale_plan(e) && depth_ == 0 && *failed == 0) {
            plans_->forget(sql);
            if (changed)
                changed->clear();
            return run_together(statements, std::vector<bool>(statements.size(), false), changed, done);
        }
        driver_error(failed_message, failed_code, sql);
    }
    if (answers.size() != statements.size())
        driver_error(QString::fromUtf8(PQerrorMessage(pg)), {}, statements.back().sql);
    return answers;
}

std::vector<row_set> connection::query_together(const std::vector<sent_statement>& reads) {
    const bool together =
        reads.size() > 1 && !lost_ && kind() == backend::postgres &&
        std::all_of(reads.begin(), reads.end(), [](const sent_statement& s) {
            return sort_of(s.sql) == statement_sort::rows &&
                   std::all_of(s.params.begin(), s.params.end(), &connection::takes_as_text);
        });
    if (!together) {
        std::vector<row_set> rows;
        rows.reserve(reads.size());
        for (const sent_statement& s : reads)
            rows.push_back(query(s.sql, s.params));
        return rows;
    }
    return run_together(reads, std::vector<bool>(reads.size(), depth_ == 0));
}

int connection::exec(const QString& sql, const QVariantList& params) {
    // Inside a transaction on the server a statement is not kept (see
    // run_kept), and preparing one afresh through the driver costs three
    // round trips (prepare, execute, deallocate). Sent with its values in
    // one message it costs one, planned anew as a fresh one would be.
    if (runs_in_one_message(sql, params)) {
        // A write that gives back no rows cannot be refused for a stale
        // plan (what a plan gives back is all that may not change under
        // it): it is planned once on the session, and run by its plan
        // after, in the same one trip.
        if (writes_without_rows(sql)) {
            std::vector<int> count;
            run_together({{sql, params}}, {true}, &count);
            return count.empty() ? 0 : count.front();
        }
        return QByteArray(PQcmdTuples(run_in_one_message(sql, params).get())).toInt();
    }
    if (first_run_in_one_message(sql, params))
        return QByteArray(PQcmdTuples(run_in_one_message(sql, params).get())).toInt();
    int changed = 0;
    run_kept(sql, [&](statement& s) { changed = s.exec(params); });
    return changed;
}

row_set connection::query(const QString& sql, const QVariantList& params) {
    // A read inside a transaction goes in one message as a write does (see
    // exec), its rows read from the answer as the driver reads them. So does
    // one with a long text among its values (a list of codes): the driver
    // would quote the text into the statement it runs, for the server to
    // read it back out of the statement again.
    const auto long_text = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->size() > 1000;
    };
    if (runs_in_one_message(sql, params) ||
        (std::any_of(params.begin(), params.end(), long_text) && fits_one_message(sql, params)) ||
        first_run_in_one_message(sql, params))
        return rows_of(run_in_one_message(sql, params).get());
    row_set rows;
    run_kept(sql, [&](statement& s) { rows = s.fetch(params); });
    return rows;
}

void connection::each_row(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVariantList&)>& take) {
    run_kept(sql, [&](statement& s) { s.each_row(params, take); });
}

void connection::each_row_in_place(const QString& sql, const QVariantList& params,
                                   const std::function<void(const row_view&)>& take, QStringList* columns) {
    run_kept(sql, [&](statement& s) { s.each_row_in_place(params, take, columns); });
}

QVariant connection::scalar(const QString& sql, const QVariantList& params) {
    row_set rows = query(sql, params);
    if (rows.record_count() == 0 || rows.column_count() == 0)
        return {};
    return rows.rows().front().front();
}

void connection::exec_direct(const QString& sql) {
    send_waiting();
    check_interrupted();
    if (sort_of(sql) != statement_sort::transaction_control && !sets_a_wait(sql))
        forget_statements();
    run_direct(sql);
}

int connection::exec_bytes(const QString& sql, const QByteArray& bytes) {
    if (bytes.size() > std::numeric_limits<int>::max())
        raise(QStringLiteral("statement"), source(), QStringLiteral("too many bytes for one value: ") + sql);
    const pg_answer result =
        run_on_server(sql, {bytes.constData()}, {static_cast<int>(bytes.size())}, {1}, false);
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

bool connection::takes_as_text(const QVariant& v) {
    return !v.isValid() || holds_whole_number(v) || v.metaType().id() == QMetaType::QString ||
           v.metaType() == QMetaType::fromType<decimal>();
}

connection::server_values::server_values(const QVariantList& params) {
    texts.reserve(params.size());
    values.reserve(params.size());
    lengths.reserve(params.size());
    for (const QVariant& v : params) {
        const int type = v.metaType().id();
        const bool null = !v.isValid() || (type != QMetaType::QString && v.isNull());
        // Texts and whole numbers, most of what a statement sends, are
        // written straight, not through the conversion of any variant to
        // text: the same texts.
        if (null)
            texts.emplace_back();
        else if (type == QMetaType::QString)
            // A null text is the empty text, as everywhere in binding.
            texts.push_back(v.toString().toUtf8());
        else if (type == QMetaType::Int)
            texts.push_back(QByteArray::number(v.toInt()));
        else if (type == QMetaType::LongLong)
            texts.push_back(QByteArray::number(v.toLongLong()));
        else if (v.metaType() == QMetaType::fromType<decimal>())
            texts.push_back(v.value<decimal>().to_string().toUtf8());
        else
            texts.push_back(v.toString().toUtf8());
        values.push_back(null ? nullptr : texts.back().constData());
        lengths.push_back(static_cast<int>(texts.back().size()));
    }
}

QByteArray connection::query_bytes(const QString& sql, const QVariantList& params) {
    for (const QVariant& v : params)
        if (!takes_as_text(v))
            raise(QStringLiteral("statement"), source(),
                  QStringLiteral("a value of type ") + QString::fromLatin1(v.typeName()) +
                      QStringLiteral(" cannot go as text: ") + sql);
    const server_values values(params);
    const pg_answer result =
        run_on_server(sql, values.values, values.lengths, std::vector<int>(params.size(), 0), true);
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return {};
    const int length = PQgetlength(result.get(), 0, 0);
    if (length == 0)
        return QByteArray("");
    return QByteArray(PQgetvalue(result.get(), 0, 0), length);
}

connection::pg_answer connection::run_on_server(const QString& sql, const std::vector<const char*>& values,
                                                const std::vector<int>& lengths, const std::vector<int>& binary,
                                                bool binary_answer) {
    send_waiting();
    check_interrupted();
    const QSqlDatabase db = live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), source(), QStringLiteral("bytes as they are need the server: ") + sql);
    const QByteArray text = sql.toUtf8();
    pg_answer result(PQexecParams(pg, text.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                                  lengths.data(), binary.data(), binary_answer ? 1 : 0),
                     &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The error as the driver reports its own.
        const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        fail(QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(PQerrorMessage(pg)),
                       QSqlError::StatementError, QString::fromLatin1(code ? code : "")),
             sql);
    }
    return result;
}

void connection::run_direct(const QString& sql) {
    QSqlQuery q(live_handle());
    if (!q.exec(sql))
        fail(q.lastError(), sql);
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

namespace {
std::unique_ptr<connection>& shared_slot() {
    static std::unique_ptr<connection> slot;
    return slot;
}
}  // namespace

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

QString server_label(const connection_settings& settings) {
    if (settings.kind == backend::sqlite)
        return QDir::toNativeSeparators(QDir(settings.data_folder).absolutePath());
    QString host = settings.host.isEmpty() ? QStringLiteral("localhost") : settings.host;
    if (settings.port > 0)
        host += QLatin1Char(':') + QString::number(settings.port);
    return host;
}

connection& shared() {
    auto& slot = shared_slot();
    if (!slot)
        raise(QStringLiteral("closed"), QStringLiteral("db"), QStringLiteral("no shared connection"));
    return *slot;
}

bool has_shared() {
    return static_cast<bool>(shared_slot());
}

void install_shared(std::unique_ptr<connection> conn) {
    shared_slot() = std::move(conn);
}

std::unique_ptr<connection> exchange_shared(std::unique_ptr<connection> conn) {
    std::unique_ptr<connection> old = std::move(shared_slot());
    shared_slot() = std::move(conn);
    return old;
}

}  // namespace db
