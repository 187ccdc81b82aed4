// The connection opened and closed: its settings and time-outs, the installation's databases, the shared one.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/db_error.h"
#include "platform/db/private_files.h"
#include "platform/db/sql_literal.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>
#include <utility>

namespace db {
namespace {

// Qt registers connections by name for the whole process, so each name needs a number of its own.
// Relaxed order is enough, as only uniqueness matters.
QAtomicInt connection_counter;

QString next_connection_name(const QString& base) {
    return base + QStringLiteral("#") + QString::number(connection_counter.fetchAndAddRelaxed(1));
}

// A short-lived connection to the server's maintenance database, for the
// statements that work on whole databases.
class maintenance_handle {
public:
    // Takes over a connection that is already open. The name is kept apart because it is still
    // needed once db_ has been emptied.
    explicit maintenance_handle(QSqlDatabase db) : name_(db.connectionName()) { db_ = db; }
    // Qt wants no handle or query left on a connection when it is removed, so db_ is emptied
    // before removeDatabase. For the same reason a QSqlQuery on db() must be declared after this
    // object, to be destroyed before it.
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

}  // namespace

// The drivers' own handles; null for another driver's handle or none.
PGconn* pg_handle(const QVariant& h) {
    // The driver names the handle by libpq's struct tag.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so constData() points at a pointer. The connection
    // stays the driver's: use it, never close it.
    return *static_cast<PGconn* const*>(h.constData());
}

sqlite3* sqlite_handle(const QVariant& h) {
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Year 1402 gives "account1402".
QString year_database_name(int year) {
    return QStringLiteral("account") + QString::number(year);
}

// Opens nothing; open_database does that. The dialect is chosen from the member settings_, since
// the parameter has been moved from by then. Even a name given by the caller gets a number, so two
// connections of the same name do not replace each other in Qt's register.
connection::connection(connection_settings settings, QString name)
    : settings_(std::move(settings)),
      dialect_(make_dialect(settings_.kind)),
      name_(next_connection_name(name.isEmpty() ? QStringLiteral("tolid") : name)),
      kept_(std::make_unique<kept_statements>()),
      plans_(std::make_unique<kept_plans>()) {
    if (settings_.kind == backend::sqlite)
        stop_embedded_memory_count();
}

connection::~connection() {
    close();
}

QString connection::source() const {
    return settings_.kind == backend::sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

QSqlDatabase connection::handle() const {
    // With false, Qt returns the handle as it stands; its default would try to open a closed
    // connection as a side effect.
    return QSqlDatabase::database(name_, false);
}

bool connection::is_open() const {
    // A lost session still counts as open while database_ is set; only close() or a new open ends
    // that state. Code that needs a live session must look at lost_ as well, as add_session_step
    // does.
    return (QSqlDatabase::contains(name_) && handle().isOpen()) || (lost_ && !database_.isEmpty());
}

QString connection::server_encoding() const {
    if (settings_.kind != backend::postgres || !QSqlDatabase::contains(name_))
        return {};
    const QSqlDatabase db = handle();
    PGconn* pg = db.isOpen() && db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    // libpq keeps this value from what the server reported at login, so asking for it costs no
    // trip.
    const char* encoding = pg ? PQparameterStatus(pg, "server_encoding") : nullptr;
    return encoding ? QString::fromLatin1(encoding) : QString();
}

// The step is kept for every later open_database and also run at once on a live session. On a lost
// one it is only kept.
void connection::add_session_step(std::function<void(connection&)> step) {
    session_steps_.push_back(std::move(step));
    if (is_open() && !lost_)
        session_steps_.back()(*this);
}

// Called before a name becomes part of a file path or of a statement, neither of which can take it
// as a bound value.
void connection::check_plain_database_name(const QString& name) const {
    if (!is_plain_name(name))
        raise(QStringLiteral("name"), source(), QStringLiteral("not a plain database name: ") + name);
}

QString connection::file_of(const QString& name) const {
    // Lower case here matches the lower-case names used on the server, so "Account1402" means the
    // same database on both back ends.
    return QDir(settings_.data_folder).filePath(name.toLower() + QStringLiteral(".db"));
}

// The caller must hand the result to a maintenance_handle, or its name stays registered with Qt.
// The number in the name lets several of these exist at once.
QSqlDatabase connection::open_maintenance() const {
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->driver_name(), next_connection_name(name_ + QStringLiteral("-admin")));
    db.setHostName(settings_.host);
    if (settings_.port > 0)
        db.setPort(settings_.port);
    db.setUserName(settings_.user);
    db.setPassword(settings_.password);
    db.setDatabaseName(settings_.maintenance_database);
    // Only the connecting is limited here. No statement time-out is set, unlike in open_database,
    // so a long CREATE DATABASE is not cut off by these options.
    db.setConnectOptions(QStringLiteral("connect_timeout=") + QString::number(settings_.timeout_seconds));
    if (!db.open()) {
        // Error and name are copied first, because both are lost once the handle is emptied for
        // the removal.
        const QSqlError error = db.lastError();
        const QString n = db.connectionName();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(n);
        raise_open_failure(error, settings_.maintenance_database);
    }
    return db;
}

void connection::raise_open_failure(const QSqlError& error, const QString& name) const {
    db_error e = make_error(error, source());
    const QString where = server_label(settings_);
    // The driver gives no code of the server's for a connection refused; the
    // SQLSTATEs of each case stand in, so Error.txt tells them apart.
    if (!server_answers()) {
        e.number = QStringLiteral("08001");
        e.notice = server_unreachable_notice(where);
    } else {
        // The server answers: the login on its maintenance database tells a
        // missing database from a refused user or password.
        bool login_ok = false;
        // This test also ends the recursion: open_maintenance reports its own failure through this
        // method with the maintenance name, which skips the probe and so gives 28000.
        if (name.toLower() != settings_.maintenance_database.toLower()) {
            try {
                maintenance_handle probe(open_maintenance());
                login_ok = true;
            } catch (const db_exception&) {
            }
        }
        // If the user can log in to the maintenance database but not to account1402, the result is
        // 3D000, a missing database; if neither login works it is 28000.
        e.number = login_ok ? QStringLiteral("3D000") : QStringLiteral("28000");
        e.notice = login_ok ? missing_database_notice(name.toLower(), where) : login_refused_notice(where);
    }
    throw db_exception(e);
}

void connection::open_database(const QString& name, bool create) {
    // Checked before close(), so a bad name leaves the present session as it was. Any failure
    // after close() leaves the connection closed.
    check_plain_database_name(name);
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->driver_name(), name_);
    // Makes the driver hand over numeric values as text, so the digits of an amount do not pass
    // through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool folder_ok = true;
    if (settings_.kind == backend::sqlite) {
        const QString file = file_of(name);
        // SQLite would create a missing file on opening it, so without this test a mistyped name
        // would become a new empty database.
        if (!create && !QFileInfo::exists(file)) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            db_error missing{QStringLiteral("missing"), source(), QStringLiteral("no database ") + name};
            missing.notice = missing_database_notice(name.toLower(), server_label(settings_));
            throw db_exception(missing);
        }
        // A false result does not stop the opening. It only decides which error is raised if the
        // opening fails, and is passed on to the embedded session if it succeeds.
        folder_ok = prepare_data_file(settings_.data_folder, file);
        db.setDatabaseName(file);
    } else {
        // close() has emptied database_, so this check goes through the maintenance database and
        // not through the handle just added.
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
        // libpq counts in seconds and the server in milliseconds: a setting of 30 gives
        // connect_timeout=30 and statement_timeout=30000. A negative setting becomes 0 for the
        // server, which PostgreSQL takes as no limit.
        db.setConnectOptions(QStringLiteral("connect_timeout=") + QString::number(settings_.timeout_seconds) +
                             QStringLiteral(";options='-c statement_timeout=") + ms +
                             QStringLiteral(" -c lock_timeout=") + ms + QStringLiteral("'"));
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        // The folder is named as the cause only when it could not be prepared; for PostgreSQL
        // folder_ok stays true.
        if (!folder_ok)
            raise_unwritable(make_error(error, source()), settings_.data_folder);
        if (settings_.kind == backend::postgres)
            raise_open_failure(error, name);
        raise(error, source());
    }
    // The state changes only after a successful open, so a failed one leaves database_ empty and
    // is_open() false.
    database_ = name.toLower();
    depth_ = 0;
    lost_ = false;
    ++session_;
    if (settings_.kind == backend::sqlite) {
        start_embedded_session(name, folder_ok);
    } else {
        if (!settings_.search_path.isEmpty())
            exec_direct(QStringLiteral("SET search_path TO ") + identifier(settings_.search_path));
    }
    // The steps run last, in the order they were added, so they find the search path set and the
    // session open.
    for (const auto& step : session_steps_)
        step(*this);
}

// May be called on a connection that is already closed. Settings and session steps stay, so the
// same object can be opened again.
void connection::close() {
    // The kept statements go before the handle they were prepared on.
    forget_statements();
    if (QSqlDatabase::contains(name_)) {
        {
            // The inner block ends the life of this handle before removeDatabase, which Qt
            // requires.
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
            // Cuts off the three characters of ".db"; a file whose remaining name is not a plain
            // database name is left out.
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
    // Sorted again so both back ends list in one order; the file names were put in lower case
    // after the folder had sorted them.
    names.sort();
    return names;
}

bool connection::database_exists(const QString& name) const {
    check_plain_database_name(name);
    if (settings_.kind == backend::sqlite)
        return QFileInfo::exists(file_of(name));
    // One statement sent as it stands (a plain name, quoted as a literal):
    // one trip, where the driver's prepared statement makes three (its
    // PREPARE, EXECUTE and DEALLOCATE).
    const QString count =
        QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ") + sql_literal(name.toLower());
    // The server's list of databases is the same from each of them: an open
    // session answers without a new one to the maintenance database (a
    // server process started and ended for one row). A session that cannot
    // answer (lost, or in a failed transaction) leaves it to the new one.
    if (!lost_ && !database_.isEmpty() && QSqlDatabase::contains(name_)) {
        QSqlDatabase own = handle();
        if (own.isOpen()) {
            QSqlQuery q(own);
            if (q.exec(count) && q.next())
                return q.value(0).toInt() > 0;
        }
    }
    maintenance_handle admin(open_maintenance());
    QSqlQuery q(admin.db());
    // A count always yields one row, so having no row is treated as a failure like any other.
    if (!q.exec(count) || !q.next())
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
        // The outcome and the error are taken before close() and the removal, which would discard
        // them.
        const QSqlError error = db.lastError();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(n);
        // An unprepared folder is blamed only if the opening failed too; otherwise the database
        // counts as created.
        if (!ok && !folder_ok)
            raise_unwritable(make_error(error, source()), settings_.data_folder);
        if (!ok)
            raise(error, source());
        make_data_file_private(file_of(name));
        return;
    }
    // PostgreSQL refuses CREATE DATABASE inside a transaction, so it runs on a separate connection
    // that has none open.
    maintenance_handle admin(open_maintenance());
    QSqlQuery q(admin.db());
    // UTF8 is what the system's Persian text needs of a server database.
    const QString sql = QStringLiteral("CREATE DATABASE ") + identifier(name) +
                        QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0");
    if (!q.exec(sql)) {
        // Another workstation created it a moment ago: that is what we wanted.
        const QString code = q.lastError().nativeErrorCode();
        // 42P04 says that the database exists already; 23505 comes when two sessions create it at
        // the same moment and collide in the server's catalogue.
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
        // An existing target is refused under its own code, "exists", so the caller can tell it
        // from a rename that failed for another reason.
        if (QFileInfo::exists(target_file))
            raise(QStringLiteral("exists"), source(), QStringLiteral("database exists: ") + to);
        if (!QFile::rename(source_file, target_file))
            raise(QStringLiteral("rename"), source(), QStringLiteral("cannot rename ") + from + QStringLiteral(" to ") + to);
        // SQLite finds these files by the name of the main one, and the -wal file may hold
        // committed changes not yet in it. Left under the old name, those changes would be missing
        // from the renamed database.
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(source_file + suffix))
                QFile::rename(source_file + suffix, target_file + suffix);
        return;
    }
    // PostgreSQL cannot rename the database a session is connected to, so this runs from the
    // maintenance database.
    maintenance_handle admin(open_maintenance());
    exec_on(admin.db(), QStringLiteral("ALTER DATABASE ") + identifier(from) + QStringLiteral(" RENAME TO ") + identifier(to),
            source());
}

void connection::drop_database(const QString& name) const {
    check_plain_database_name(name);
    if (settings_.kind == backend::sqlite) {
        const QString file = file_of(name);
        // The empty suffix stands for the main file. Results are ignored, so dropping a database
        // that does not exist is no error, as with IF EXISTS on the server.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        return;
    }
    maintenance_handle admin(open_maintenance());
    // FORCE ends the sessions other workstations still have on the database; without it a single
    // open one would make the drop fail.
    exec_on(admin.db(), QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(name) + QStringLiteral(" WITH (FORCE)"),
            source());
}

namespace {
// Holds null until a connection is installed; the four functions below share this one slot.
std::unique_ptr<connection>& shared_slot() {
    static std::unique_ptr<connection> slot;
    return slot;
}
}  // namespace

QString server_label(const connection_settings& settings) {
    if (settings.kind == backend::sqlite)
        return QDir::toNativeSeparators(QDir(settings.data_folder).absolutePath());
    // An empty host is shown as localhost. "db1" with port 5433 gives "db1:5433"; a port of 0 is
    // left out.
    QString host = settings.host.isEmpty() ? QStringLiteral("localhost") : settings.host;
    if (settings.port > 0)
        host += QLatin1Char(':') + QString::number(settings.port);
    return host;
}

// The reference lasts only as long as the connection stays in the slot, so do not keep it across
// install_shared or exchange_shared.
connection& shared() {
    auto& slot = shared_slot();
    if (!slot)
        raise(QStringLiteral("closed"), QStringLiteral("db"), QStringLiteral("no shared connection"));
    return *slot;
}

bool has_shared() {
    return static_cast<bool>(shared_slot());
}

// The connection installed before is destroyed here, which closes it. Passing null empties the
// slot.
void install_shared(std::unique_ptr<connection> conn) {
    shared_slot() = std::move(conn);
}

// The old connection goes to the caller still open, so it can be put back later by a second
// exchange; null if there was none.
std::unique_ptr<connection> exchange_shared(std::unique_ptr<connection> conn) {
    std::unique_ptr<connection> old = std::move(shared_slot());
    shared_slot() = std::move(conn);
    return old;
}

}  // namespace db
