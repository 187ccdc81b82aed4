#pragma once

// Year numbers held by this process for its life, each by a lock on a file
// of its own in a folder every test and benchmark on the machine shares:
// two runs at once never take the same year, whatever their process
// numbers (near ones, as runs started together have, included), so none
// makes, opens or drops a year database another run is using. On a server,
// every database a run makes carries the run's mark (its comment), and a
// year is taken only where the server holds no database of it, or one a run
// that has ended left behind: what the server held before is never touched.

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <csignal>
#include <fcntl.h>
#include <cerrno>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace held_years {

// The years' locks, kept open to the end of the process.
inline std::vector<int>& locks() {
    static std::vector<int> held;
    return held;
}

inline bool hold(int year) {
    const QString folder = QDir::tempPath() + QStringLiteral("/tolid-test-years");
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/%1.lock").arg(year));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    locks().push_back(fd);
    return true;
}

// The locks taken since `count` of them were held given back.
inline void let_go_after(std::size_t count) {
    while (locks().size() > count) {
        ::close(locks().back());
        locks().pop_back();
    }
}

// --- marks of the runs' own databases on a server --------------------------

// The start of process `pid` in clock ticks since the machine's boot (the
// 22nd field of its /proc entry), or an empty text when it has none: a
// process number given again to a later process is told from the first.
inline QString process_start(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold blanks: the fields count after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

inline QString boot_id() {
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
}

// The machine's name as a mark may hold it: letters, digits, dots and dashes.
inline QString host_name() {
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("-"));
    return host.isEmpty() ? QStringLiteral("-") : host;
}

inline const QString& mark_word() {
    static const QString word = QStringLiteral("tolid-test-run");
    return word;
}

// This run's mark: the machine, its boot, the process and the process's start.
inline QString run_mark() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QStringLiteral("%1 %2 %3 %4 %5").arg(mark_word(), host_name(), boot_id()).arg(pid).arg(process_start(pid));
}

// True for a mark of a run of this machine that has ended (its process gone,
// its number now another process's, or the machine started again since).
// A text that is no run's mark, and a mark of another machine, whose
// processes cannot be seen from here, are never taken for an ended run's.
inline bool run_ended(const QString& mark) {
    const QStringList parts = mark.split(QLatin1Char(' '));
    if (parts.size() != 5 || parts[0] != mark_word() || parts[1] != host_name())
        return false;
    if (parts[2] != boot_id())
        return true;
    bool ok = false;
    const qint64 pid = parts[3].toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    const QString start = process_start(pid);
    return !start.isEmpty() && start != parts[4];
}

// A session on the server's maintenance database for the runs' bookkeeping.
inline std::unique_ptr<db::connection> server_admin(const db::connection_settings& server) {
    auto admin = std::make_unique<db::connection>(server, QStringLiteral("held_years"));
    admin->open_database(server.maintenance_database, false);
    return admin;
}

// The server database `name`'s comment: a run's mark when a run made it;
// empty when it has none, or there is no such database.
inline QString mark_of(db::connection& admin, const QString& name) {
    return admin.scalar(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = ?"),
                        {name}).toString();
}

// Gives the server database `name`, just made by this run (by the run's own
// statement or by the program it drives), this run's mark. A statement for
// a comment takes no parameters: the name is checked for a plain one and
// the mark is made of this machine's letters, digits, dots and dashes only.
inline void mark(const db::connection_settings& server, const QString& name) {
    if (server.kind != db::backend::postgres)
        return;
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a plain database name");
    server_admin(server)->exec_direct(QStringLiteral("COMMENT ON DATABASE ") + name + QStringLiteral(" IS '") + run_mark() +
                      QStringLiteral("'"));
}

// Drops `name` when it is a database a run that has ended left behind, and
// nobody is connected to it. True when the server then holds no database of
// that name: false when it holds one of someone else's, or of a run still
// going.
inline bool free_on_server(db::connection& admin, const QString& name) {
    if (!admin.database_exists(name))
        return true;
    if (!run_ended(mark_of(admin, name)) ||
        admin.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ?"), {name}).toInt() > 0)
        return false;
    try {
        admin.drop_database(name);
    } catch (const db::db_exception&) {
        return false;
    }
    return !admin.database_exists(name);
}

inline bool free_on_server(const db::connection_settings& server, const QString& name) {
    if (server.kind != db::backend::postgres)
        return true;
    return free_on_server(*server_admin(server), name);
}

// Drops every database that runs which have ended left on the server (a
// crash, a kill at a time-out): those with a run's mark whose run is gone.
inline void drop_left_databases(const db::connection_settings& server) {
    if (server.kind != db::backend::postgres)
        return;
    const std::unique_ptr<db::connection> admin = server_admin(server);
    const db::row_set marked = admin->query(
        QStringLiteral("SELECT datname, shobj_description(oid, 'pg_database') FROM pg_database "
                       "WHERE starts_with(shobj_description(oid, 'pg_database'), ?)"),
        {mark_word() + QLatin1Char(' ')});
    for (const QVariantList& row : marked.rows())
        if (run_ended(row.at(1).toString()))
            free_on_server(*admin, row.at(0).toString());
}

// Opens `name` on `conn` as a new database of this run's own, with its mark:
// what runs that ended left on the server goes first, and a database of
// that name the server holds otherwise is refused, never taken over.
inline void open_own_database(db::connection& conn, const QString& name) {
    if (conn.kind() == db::backend::postgres) {
        drop_left_databases(conn.settings());
        if (!free_on_server(conn.settings(), name))
            throw std::runtime_error("the server already holds a database of this run's name");
    }
    conn.open_database(name);
    mark(conn.settings(), name);
}

// Drops the server database `name` when this run made it (it carries this
// run's mark), or it is not there: what a run drops at its end, however it
// ends. SQLite's files are in a folder of the run's own and go as they are.
inline void drop_own(const db::connection_settings& server, const QString& name) {
    if (server.kind == db::backend::postgres) {
        const std::unique_ptr<db::connection> admin = server_admin(server);
        if (!admin->database_exists(name) || mark_of(*admin, name) != run_mark())
            return;
    }
    db::connection(server, QStringLiteral("held_years")).drop_database(name);
}

// The first of `count` consecutive years held, from 5000 to 8899: the
// search starts at a place of this process's own, so that few tries are
// made. `usable`, when given, may still refuse the years (then they are
// given back and the search goes on). 0 when none are free.
inline int hold_consecutive(int count, const std::function<bool(int first)>& usable = {}) {
    constexpr int lowest = 5000;
    constexpr int span = 3900;
    const int start = static_cast<int>(QCoreApplication::applicationPid() * 7 % span);
    for (int i = 0; i < span; ++i) {
        const int first = lowest + (start + i) % span;
        if (first + count > lowest + span)
            continue;
        const std::size_t before = locks().size();
        bool all = true;
        for (int y = first; all && y < first + count; ++y)
            all = hold(y);
        if (all && (!usable || usable(first)))
            return first;
        let_go_after(before);
    }
    return 0;
}

// The first of `count` consecutive years held whose year databases the
// server `server` does not hold (a run that ended left them, and they are
// dropped): a year database of them the run then makes is its own. Always
// usable on SQLite, whose files are in a folder of the run's own. 0 when
// none are free.
inline int hold_free(int count, const db::connection_settings& server) {
    return hold_consecutive(count, [&](int first) {
        if (server.kind != db::backend::postgres)
            return true;
        try {
            const std::unique_ptr<db::connection> admin = server_admin(server);
            for (int y = first; y < first + count; ++y)
                if (!free_on_server(*admin, db::year_database_name(y)))
                    return false;
        } catch (const db::db_exception&) {
            return false;
        }
        return true;
    });
}

}  // namespace held_years
