#include "tools/backup.h"

#include "tools/backup_files.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/private_files.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <zlib.h>

namespace tools {

namespace {

using namespace backup_files;

const QByteArray magic = QByteArrayLiteral("TOLID-BACKUP");
const QString facts_suffix = QStringLiteral(".info");
constexpr int sqlite_pages_a_step = 1024;

QString kind_word(db::backend kind) { return kind == db::backend::sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }

backup_step_hook& step_hook() {
    static backup_step_hook hook;
    return hook;
}

void at_step(backup_step step, const QString& file) {
    if (step_hook())
        step_hook()(step, file);
}

// --- the engines' copies and checks ------------------------------------------------

void sqlite_copy(const QString& from, const QString& to, const stretch& bar) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    auto close_both = [&] {
        sqlite3_close(src);
        sqlite3_close(dst);
    };
    if (sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(to.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(src && sqlite3_errcode(src) != SQLITE_OK ? src : dst));
        close_both();
        fail(QStringLiteral("open"), message);
    }
    sqlite3_busy_timeout(src, 30000);
    // The copy is written to the disk once, at its end.
    sqlite3_exec(dst, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // One read transaction over the whole copy: it is the database of one
    // moment, and the other workstations' writes (the year database keeps a
    // write-ahead log) neither wait for it nor make it start again.
    if (sqlite3_exec(src, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(src));
        close_both();
        fail(QStringLiteral("backup"), message);
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(dst));
        close_both();
        fail(QStringLiteral("backup"), message);
    }
    int rc;
    bool cancelled = false;
    while ((rc = sqlite3_backup_step(b, sqlite_pages_a_step)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
        bar.set(sqlite3_backup_pagecount(b) - sqlite3_backup_remaining(b), sqlite3_backup_pagecount(b));
        if (bar.progress->cancelled && bar.progress->cancelled->load()) {
            cancelled = true;
            break;
        }
    }
    // What the system said of the failed write, before anything else
    // touches the handle: a full place or a file that may grow no further.
    int os_error = 0;
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        sqlite3_file_control(dst, "main", SQLITE_FCNTL_LAST_ERRNO, &os_error);
    sqlite3_backup_finish(b);
    sqlite3_exec(src, "COMMIT", nullptr, nullptr, nullptr);
    // A backup file keeps no write-ahead log of its own: it opens on a
    // read-only medium too.
    if (rc == SQLITE_DONE)
        sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    const QString message = QString::fromUtf8(sqlite3_errstr(rc));
    close_both();
    if (cancelled)
        bar.check();
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR) {
        // SQLite tells a full place as SQLITE_FULL, or as a failed write
        // with the system's own error number (a file that may grow no
        // further); the notice names the place, the engine's words go to
        // the error log.
        const bool full = primary == SQLITE_FULL || os_error == ENOSPC || os_error == EDQUOT || os_error == EFBIG;
        db::db_error error{full ? QStringLiteral("disk_full") : QString::number(rc), QStringLiteral("backup"),
                           to + QStringLiteral(": ") + message};
        error.notice = db::file_write_notice(to, full ? ENOSPC : os_error);
        throw db::db_exception(std::move(error));
    }
    if (rc != SQLITE_DONE)
        fail(QString::number(rc), message);
}

QString sqlite_check(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return message;
    }
    sqlite3_stmt* st = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        result = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (line != QStringLiteral("ok"))
                result += line + QLatin1Char(' ');
        }
        if (rc != SQLITE_DONE)
            result += QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result.trimmed();
}

void check_sqlite_copy(const QString& file) {
    const QString fault = sqlite_check(file);
    if (!fault.isEmpty())
        fail(QStringLiteral("verify"), QStringLiteral("integrity check: ") + fault);
}

QString tool_path(const QString& tool) {
    const QString found = QStandardPaths::findExecutable(tool);
    if (found.isEmpty())
        fail(QStringLiteral("tool"), tool + QStringLiteral(" is not installed"));
    return found;
}

// The server and login of `settings` as arguments and environment of the
// PostgreSQL tools; the password only ever in the environment.
QStringList server_arguments(const db::connection_settings& s) {
    QStringList args{QStringLiteral("--no-password")};
    if (!s.host.isEmpty())
        args << QStringLiteral("--host=") + s.host;
    if (s.port > 0)
        args << QStringLiteral("--port=") + QString::number(s.port);
    if (!s.user.isEmpty())
        args << QStringLiteral("--username=") + s.user;
    return args;
}

struct tool_run {
    QString tool;
    QStringList args;
    const db::connection_settings* login = nullptr;
    // The longest the tool may go without a word or a byte written; 0: none.
    int stall_seconds = 0;
    QString watched_file;  // its growth counts as progress
    std::function<void(const QByteArray& line)> on_line;  // each line of its error output
    QByteArray* output = nullptr;
    std::function<void(qint64 bytes)> on_growth;  // the watched file's size, as it grows
    std::function<void()> on_tick;  // every tenth of a second while the tool runs
};

// Runs a PostgreSQL tool until it ends, hearing the cancel; the tool ends
// with this process whatever ends it.
// This program's own number, for the tools' children to check they still
// have it as their parent.
std::atomic<pid_t> spawning_program{0};

void run_tool(const tool_run& r, const stretch& bar) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (r.login && !r.login->password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), r.login->password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(std::max(1, r.login ? r.login->timeout_seconds : 30)));
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    // Killed with the thread that started it: a killed program leaves no
    // dump or restore running on. The child, which may still share this
    // program's memory until it runs the tool, reads only the one atomic the
    // program writes before it starts it, never a thread's stack.
    spawning_program.store(::getpid());
    p.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != spawning_program.load())
            ::_exit(127);
    });
    p.start(tool_path(r.tool), r.args);
    if (!p.waitForStarted())
        fail(QStringLiteral("tool"), r.tool + QStringLiteral(": ") + p.errorString());
    at_step(backup_step::tool_running, r.watched_file);
    auto stop = [&p] {
        p.kill();
        p.waitForFinished(-1);
    };
    QElapsedTimer quiet;
    quiet.start();
    qint64 written = -1;
    QByteArray pending, said;
    auto hear = [&] {
        const QByteArray more = p.readAllStandardError();
        if (more.isEmpty())
            return;
        quiet.restart();
        pending += more;
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (r.on_line)
                r.on_line(line);
            // The tool's own words of a failure, for the error log.
            if (!line.contains(": processing ") && !line.contains(": dumping ") && !line.contains(": creating ") &&
                !line.contains(": reading ") && !line.contains(": saving ") && !line.contains(": executing "))
                said += line + '\n';
        }
    };
    while (!p.waitForFinished(100)) {
        if (p.state() == QProcess::NotRunning)
            break;
        hear();
        if (bar.progress->cancelled && bar.progress->cancelled->load()) {
            stop();
            bar.check();
        }
        if (!r.watched_file.isEmpty()) {
            const qint64 now = QFileInfo(r.watched_file).size();
            if (now != written) {
                written = now;
                quiet.restart();
                if (r.on_growth)
                    r.on_growth(now);
            }
        }
        if (r.on_tick)
            r.on_tick();
        if (r.stall_seconds > 0 && quiet.elapsed() > r.stall_seconds * 1000LL) {
            stop();
            fail(QStringLiteral("timeout"),
                 r.tool + QStringLiteral(" made no progress in %1 seconds").arg(r.stall_seconds));
        }
    }
    hear();
    // A cancel heard as the tool ended still undoes its work.
    bar.check();
    if (r.output)
        *r.output = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString words = QString::fromUtf8(said + pending).trimmed().right(2000);
        const bool full = words.contains(QStringLiteral("No space left on device")) ||
                          words.contains(QStringLiteral("File too large")) ||
                          words.contains(QStringLiteral("Disk quota exceeded"));
        if (full) {
            // The place that filled up is named in Persian; the tool's own
            // words go to the error log.
            db::db_error error{QStringLiteral("disk_full"), QStringLiteral("backup"), r.tool + QStringLiteral(": ") + words};
            error.notice =
                r.watched_file.isEmpty() ? db::disk_full_notice : db::file_write_notice(r.watched_file, ENOSPC);
            throw db::db_exception(std::move(error));
        }
        fail(QString::number(p.exitCode()), r.tool + QStringLiteral(": ") + words);
    }
}

// The entries of a pg_dump archive, read by pg_restore; raises when it is
// not a sound archive.
int pg_entries(const QString& file, const stretch& bar) {
    QByteArray list;
    run_tool({QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, nullptr, 600, {}, {}, &list, {}, {}}, bar);
    int entries = 0;
    for (const QByteArray& line : list.split('\n'))
        if (!line.isEmpty() && !line.startsWith(';'))
            ++entries;
    return entries;
}

// How much of the tables' pages a running pg_dump of `from` has read, as
// the server counts its COPY (pg_stat_progress_copy): the tables it has
// finished, and the current one by its rows against the rows the catalogue
// last counted (by its bytes against its pages where they were never
// counted). Asked on a session of its own; a server that cannot say (an
// older release, a refused session) leaves the bar to the file's growth.
// The tables a dump writes, as pg_class c joined to pg_namespace n: the
// settings' schema (its `?`), else every schema of the database's own.
QString dumped_tables_condition(const QString& schema) {
    return QStringLiteral("c.relkind = 'r' AND ") +
           (schema.isEmpty() ? QStringLiteral("n.nspname NOT IN ('pg_catalog', 'information_schema') "
                                              "AND n.nspname NOT LIKE 'pg\\_%'")
                             : QStringLiteral("n.nspname = ?"));
}

class dump_reading {
public:
    explicit dump_reading(const backup_source& from) {
        try {
            conn_ = std::make_unique<db::connection>(
                from.settings, QStringLiteral("dump_reading_%1").arg(reinterpret_cast<quintptr>(this)));
            conn_->open_database(from.database, false);
            const QString schema = from.settings.search_path;
            const db::row_set tables = conn_->query(
                QStringLiteral("SELECT c.oid::bigint, c.relpages::bigint, c.reltuples::float8 FROM pg_class c "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE ") +
                    dumped_tables_condition(schema),
                schema.isEmpty() ? QVariantList{} : QVariantList{schema});
            for (const QVariantList& r : tables.rows()) {
                const qint64 pages = r.value(1).toLongLong();
                tables_[r.value(0).toLongLong()] = {pages, r.value(2).toDouble()};
                total_pages_ += pages;
            }
            block_ = conn_->scalar(QStringLiteral("SELECT current_setting('block_size')::bigint")).toLongLong();
        } catch (const db::db_exception&) {
            conn_.reset();
        }
    }
    std::optional<double> share_read() {
        if (!conn_ || total_pages_ <= 0)
            return std::nullopt;
        try {
            const db::row_set now = conn_->query(QStringLiteral(
                "SELECT p.relid::bigint, p.tuples_processed, p.bytes_processed FROM pg_stat_progress_copy p "
                "JOIN pg_stat_activity a ON a.pid = p.pid WHERE p.datname = current_database() "
                "AND a.application_name = 'pg_dump' AND p.command = 'COPY TO'"));
            if (now.record_count() != 1)
                return std::nullopt;
            const qint64 relid = now.field(0).toLongLong();
            if (relid != current_) {
                if (const auto it = tables_.find(current_); it != tables_.end())
                    done_pages_ += it->second.pages;
                current_ = relid;
            }
            const auto it = tables_.find(relid);
            if (it == tables_.end())
                return std::nullopt;
            const table& t = it->second;
            double part = t.rows > 0 ? now.field(1).toDouble() / t.rows
                                     : double(now.field(2).toLongLong()) / double(std::max<qint64>(1, t.pages * block_));
            part = std::clamp(part, 0.0, 1.0);
            return std::min(1.0, (double(done_pages_) + part * double(t.pages)) / double(total_pages_));
        } catch (const db::db_exception&) {
            conn_.reset();
            return std::nullopt;
        }
    }

private:
    struct table {
        qint64 pages = 0;
        double rows = 0;
    };
    std::unique_ptr<db::connection> conn_;
    std::map<qint64, table> tables_;
    qint64 total_pages_ = 0, done_pages_ = 0, block_ = 8192, current_ = 0;
};

void pg_copy(const backup_source& from, const QString& to, bool compress, int stall_seconds, const stretch& bar) {
    const db::connection_settings& s = from.settings;
    QStringList args = server_arguments(s);
    args << QStringLiteral("--verbose") << QStringLiteral("--format=custom")
         << QStringLiteral("--compress=") + QString::number(compress ? 6 : 0) << QStringLiteral("--file=") + to
         << QStringLiteral("--dbname=") + from.database;
    if (!s.search_path.isEmpty())
        args << QStringLiteral("--schema=") + s.search_path;
    // The bar stands at the farthest of the tables begun, the bytes written
    // against what the tables hold, and the rows the server says the dump
    // has read: a compressed dump writes a fraction of what it reads (and
    // that fraction changes from table to table), so only the server's own
    // count moves the bar evenly through a long table. It never goes back.
    int tables = 0;
    qint64 shown = 0;
    constexpr qint64 steps = 100000;
    const auto show = [&](qint64 at) {
        shown = std::max(shown, std::min(at, steps - 1));
        bar.set(shown, steps);
    };
    dump_reading reading(from);
    run_tool({QStringLiteral("pg_dump"), args, &s, stall_seconds, to,
              [&](const QByteArray& line) {
                  if (line.contains("dumping contents of table")) {
                      ++tables;
                      show(steps * tables / std::max(from.tables, tables + 1));
                  }
              },
              nullptr,
              [&](qint64 bytes) {
                  if (from.bytes > 0)
                      show(static_cast<qint64>(double(steps) * double(bytes) / double(from.bytes)));
              },
              [&] {
                  if (const std::optional<double> read = reading.share_read())
                      show(static_cast<qint64>(double(steps) * *read));
              }},
             bar);
}

// --- the facts of a piece -----------------------------------------------------------

struct piece_facts {
    QString set;        // empty: a bare file, whose facts are not known
    int index = 1;      // from 1
    int count = 1;
    QString kind;       // sqlite, postgres
    QString packing;    // none, gzip, blocks (earlier releases)
    qint64 offset = 0;  // where the copy's bytes begin in the file
    qint64 length = 0;
    QByteArray sha256;  // hex; empty for a bare file
};

QByteArray facts_text(const piece_facts& f) {
    return magic + " 2\nset " + f.set.toLatin1() + "\npiece " + QByteArray::number(f.index) + ' ' +
           QByteArray::number(f.count) + "\nkind " + f.kind.toLatin1() + "\ncompression " + f.packing.toLatin1() +
           "\nsize " + QByteArray::number(f.length) + "\nsha256 " + f.sha256 + '\n';
}

std::optional<piece_facts> read_facts(const QString& piece) {
    QFile file(backup_facts_path(piece));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.isEmpty() || lines[0].trimmed() != magic + " 2")
        return std::nullopt;
    piece_facts f;
    bool ok = true;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray& key = words[0];
        if (key == "set" && words.size() == 2)
            f.set = QString::fromLatin1(words[1]);
        else if (key == "piece" && words.size() == 3) {
            bool ok_count = false;
            f.index = words[1].toInt(&ok);
            f.count = words[2].toInt(&ok_count);
            ok = ok && ok_count;
        }
        else if (key == "kind" && words.size() == 2)
            f.kind = QString::fromLatin1(words[1]);
        else if (key == "compression" && words.size() == 2)
            f.packing = QString::fromLatin1(words[1]);
        else if (key == "size" && words.size() == 2)
            f.length = words[1].toLongLong(&ok);
        else if (key == "sha256" && words.size() == 2)
            f.sha256 = words[1];
        if (!ok)
            return std::nullopt;
    }
    if (f.set.isEmpty() || f.count < 1 || f.index < 1 || f.index > f.count || f.sha256.isEmpty() ||
        (f.packing != QStringLiteral("none") && f.packing != QStringLiteral("gzip")))
        return std::nullopt;
    return f;
}

// The header line of the earlier releases' pieces.
std::optional<piece_facts> read_header(QFile& f) {
    const QByteArray line = f.readLine(512);
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 9 || words[0] != magic || words[1] != "1")
        return std::nullopt;
    piece_facts h;
    bool ok1, ok2, ok3;
    h.set = QString::fromLatin1(words[2]);
    h.index = words[3].toInt(&ok1);
    h.count = words[4].toInt(&ok2);
    h.kind = QString::fromLatin1(words[5]);
    h.packing = words[6] == "1" ? QStringLiteral("blocks") : QStringLiteral("none");
    h.length = words[7].toLongLong(&ok3);
    h.sha256 = words[8];
    h.offset = line.size();
    if (!ok1 || !ok2 || !ok3 || h.count < 1 || h.index < 1 || h.index > h.count)
        return std::nullopt;
    return h;
}

// What is known of a piece: its facts beside it, the header of an earlier
// release, or for a bare file what its first bytes say.
piece_facts read_piece(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("verify"), path + QStringLiteral(": missing"));
    if (std::optional<piece_facts> f = read_facts(path))
        return *f;
    const QByteArray start = in.peek(16);
    if (start.startsWith(magic)) {
        if (std::optional<piece_facts> h = read_header(in))
            return *h;
    } else {
        piece_facts bare;
        bare.length = in.size();
        bare.packing = QStringLiteral("none");
        if (start.startsWith(QByteArrayLiteral("SQLite format 3")))
            bare.kind = QStringLiteral("sqlite");
        else if (start.startsWith(QByteArrayLiteral("PGDMP")))
            bare.kind = QStringLiteral("postgres");
        else if (start.startsWith(QByteArrayLiteral("\x1f\x8b")))
            bare = {{}, 1, 1, QStringLiteral("sqlite"), QStringLiteral("gzip"), 0, in.size(), {}};
        if (!bare.kind.isEmpty())
            return bare;
    }
    fail(QStringLiteral("verify"), path + QStringLiteral(": not a backup piece"));
}

struct backup_set {
    QStringList paths;
    std::vector<piece_facts> pieces;
    QString kind() const { return pieces.front().kind; }
    QString packing() const { return pieces.front().packing; }
    // The copy is the one piece as it stands: the engine's tools read it.
    bool bare_copy() const { return pieces.size() == 1 && packing() == QStringLiteral("none") && pieces[0].offset == 0; }
};

backup_set read_set(const QStringList& paths) {
    if (paths.isEmpty())
        fail(QStringLiteral("verify"), QStringLiteral("no piece given"));
    backup_set set{paths, {}};
    for (int i = 0; i < paths.size(); ++i) {
        piece_facts f = read_piece(paths[i]);
        const piece_facts& first = set.pieces.empty() ? f : set.pieces.front();
        if (f.set.isEmpty() && paths.size() > 1)
            fail(QStringLiteral("verify"), paths[i] + QStringLiteral(": not a backup piece"));
        if (f.set != first.set || f.count != paths.size() || f.index != i + 1 || f.kind != first.kind ||
            f.packing != first.packing)
            fail(QStringLiteral("verify"), paths[i] + QStringLiteral(": not piece %1 of this set").arg(i + 1));
        if (f.kind != QStringLiteral("sqlite") && f.kind != QStringLiteral("postgres"))
            fail(QStringLiteral("verify"), QStringLiteral("unknown kind of backup: ") + f.kind);
        if (QFileInfo(paths[i]).size() - f.offset != f.length)
            fail(QStringLiteral("verify"), paths[i] + QStringLiteral(": damaged"));
        set.pieces.push_back(f);
    }
    return set;
}

// Reads every piece of the set, checks its hash, and hands the copy they
// make up, expanded, to `take` (or only checks when it is empty).
void read_copy(const backup_set& set, const sink& take, const stretch& bar) {
    std::optional<gzip_reader> gunzip;
    std::optional<block_reader> blocks;
    sink into = take;
    if (take && set.packing() == QStringLiteral("gzip")) {
        gunzip.emplace(take);
        into = [&](const char* d, qint64 n) { gunzip->push(d, n); };
    } else if (take && set.packing() == QStringLiteral("blocks")) {
        blocks.emplace(take);
        into = [&](const char* d, qint64 n) { blocks->push(d, n); };
    }
    for (std::size_t i = 0; i < set.pieces.size(); ++i) {
        const piece_facts& f = set.pieces[i];
        const int n = static_cast<int>(set.pieces.size());
        QByteArray sha;
        try {
            sha = read_range(set.paths[i], f.offset, f.length, into,
                             bar.part(static_cast<int>(100 * i / n), static_cast<int>(100 * (i + 1) / n)));
        } catch (const db::db_exception& e) {
            // A compressed share that does not expand: the piece it is in.
            if (e.error().number != QStringLiteral("verify"))
                throw;
            fail(QStringLiteral("verify"), set.paths[i] + QStringLiteral(": damaged"));
        }
        if (sha.isEmpty() || (!f.sha256.isEmpty() && sha != f.sha256))
            fail(QStringLiteral("verify"), set.paths[i] + QStringLiteral(": damaged"));
    }
    if (gunzip)
        gunzip->finish();
    if (blocks)
        blocks->finish();
}

// Writes the copy a set makes up into `file` (flushed); checked on the way.
void write_copy(const backup_set& set, const QString& file, const stretch& bar) {
    file_writer out(file);
    read_copy(set, [&out](const char* d, qint64 n) { out.write(d, n); }, bar);
    out.finish();
}

// The engine's check of the copy in `file`.
void check_copy(const QString& kind, const QString& file, const stretch& bar) {
    if (kind == QStringLiteral("sqlite"))
        check_sqlite_copy(file);
    else
        pg_entries(file, bar);
}

void drop_quietly(const db::connection_settings& settings, const QString& database) {
    // The killed pg_restore's session may take a moment to end on the server.
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            db::connection(settings, QStringLiteral("restore_undo")).drop_database(database);
            return;
        } catch (const db::db_exception&) {
            QThread::msleep(250);
        }
    }
}

// The name a restore into `database` is made under by the process `pid`
// of this workstation (a short mark of its host name, so that another
// workstation's restore under way is never taken for one left behind).
QString restoring_name(const QString& database, qint64 pid) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QString mark = QString::fromLatin1(QCryptographicHash::hash(host, QCryptographicHash::Sha1).toHex().left(6));
    return database + QStringLiteral("__restoring_") + mark + QLatin1Char('_') + QString::number(pid);
}

// Drops the databases that restores into `database` by processes of this
// workstation that are gone (a kill, a crash) left half made.
void drop_abandoned_restores(const db::connection_settings& settings, const QString& database) {
    const QString own = restoring_name(database, 0);
    const QString prefix = own.left(own.size() - 1);
    db::connection admin(settings, QStringLiteral("restore_undo"));
    for (const QString& name : admin.list_databases(database)) {
        if (!name.startsWith(prefix))
            continue;
        bool whole = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&whole);
        if (whole && !process_alive(pid))
            drop_quietly(settings, name);
    }
}

}  // namespace

backup_step_hook set_backup_step_hook(backup_step_hook hook) {
    backup_step_hook before = std::move(step_hook());
    step_hook() = std::move(hook);
    return before;
}

backup_source backup_source_of(db::connection& conn) {
    backup_source s{conn.settings(), conn.database_name(), {}, 0, 0};
    if (conn.kind() == db::backend::sqlite) {
        s.file = conn.database_file(conn.database_name());
    } else {
        s.tables = static_cast<int>(conn.sql().all_columns(conn).size());
        // The tables' own pages as the server last counted them (read from
        // the catalogue, so a table another workstation holds locked holds
        // nothing up): about what a dump of their rows writes, so that the
        // bar moves with the bytes through a long table.
        const QString schema = conn.settings().search_path;
        s.bytes = conn.scalar(QStringLiteral("SELECT coalesce(sum(c.relpages::bigint), 0) * "
                                             "current_setting('block_size')::bigint FROM pg_class c "
                                             "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE ") +
                                  dumped_tables_condition(schema),
                              schema.isEmpty() ? QVariantList{} : QVariantList{schema})
                      .toLongLong();
    }
    return s;
}

QStringList backup_piece_paths(const QString& folder, const QString& name, int pieces) {
    const QDir dir(folder.trimmed());
    const QString base = name.trimmed();
    if (pieces <= 1)
        return {dir.filePath(base + QStringLiteral(".bak"))};
    QStringList paths;
    for (int i = 1; i <= pieces; ++i)
        paths << dir.filePath(base + QStringLiteral("_%1.bak").arg(i, 2, 10, QLatin1Char('0')));
    return paths;
}

QString backup_facts_path(const QString& piece) { return piece + facts_suffix; }

QString default_backup_name(const QString& instance, const QString& year, const QString& persian_date,
                            const QTime& time) {
    QString date = persian_date.trimmed();
    date.remove(QLatin1Char('/'));
    return (instance.isEmpty() ? QStringLiteral("Default") : instance) + QStringLiteral("_Backup_Tarvo") + year.trimmed() +
           QStringLiteral("_") + date + QStringLiteral("_") + QString::number(time.hour()) + QStringLiteral("_") +
           QString::number(time.minute());
}

void write_backup(const backup_source& from, const backup_target& target, const backup_progress& progress) {
    const stretch bar{&progress, 0, 1000};
    if (target.pieces < 1 || target.pieces > 10)
        fail(QStringLiteral("pieces"), QStringLiteral("one to ten pieces"));
    const QString name = target.name.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..") ||
        name == QStringLiteral("."))
        fail(QStringLiteral("name"), QStringLiteral("not a plain file name: ") + name);
    const QString folder = target.folder.trimmed();
    if (!QFileInfo(folder).isDir())
        fail(QStringLiteral("folder"), QStringLiteral("no such folder: ") + folder);
    remove_abandoned_beside(folder);
    const QStringList places = backup_piece_paths(folder, name, target.pieces);
    const bool sqlite = from.settings.kind == db::backend::sqlite;
    const QString packing = target.compress && sqlite ? QStringLiteral("gzip") : QStringLiteral("none");
    const int count = static_cast<int>(places.size());

    // The engine's copy: straight into the one piece's temporary file when
    // it is the piece as it stands, else into a work folder.
    std::vector<std::unique_ptr<beside_file>> pieces;
    std::unique_ptr<QTemporaryDir> work;
    QString copy;
    if (count == 1 && packing == QStringLiteral("none")) {
        pieces.push_back(std::make_unique<beside_file>(places[0]));
        copy = pieces[0]->path();
    } else {
        work = make_work_folder();
        copy = work->filePath(QStringLiteral("copy"));
        QFile made(copy);
        if (!made.open(QIODevice::WriteOnly))
            fail(QStringLiteral("write"), copy + QStringLiteral(": ") + made.errorString());
        made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (sqlite)
        sqlite_copy(from.file, copy, bar.part(0, 60));
    else
        pg_copy(from, copy, target.compress, target.timeout_seconds, bar.part(0, 60));
    bar.check();
    at_step(backup_step::copied, copy);
    check_copy(kind_word(from.settings.kind), copy, bar.part(60, 65));
    bar.check();
    at_step(backup_step::checked, copy);

    const QString set = QUuid::createUuid().toString(QUuid::Id128);
    std::vector<piece_facts> facts;
    std::vector<QByteArray> share_hashes;  // of each share before packing
    if (!work) {
        sync_file(copy);
        const QByteArray sha = read_range(copy, 0, QFileInfo(copy).size(), {}, bar.part(65, 95));
        facts.push_back({set, 1, 1, kind_word(from.settings.kind), packing, 0, QFileInfo(copy).size(), sha});
        at_step(backup_step::piece_written, copy);
    } else {
        const qint64 size = QFileInfo(copy).size();
        const qint64 share = (size + count - 1) / count;
        for (int i = 0; i < count; ++i) {
            const stretch part = bar.part(65 + 25 * i / count, 65 + 25 * (i + 1) / count);
            pieces.push_back(std::make_unique<beside_file>(places[i]));
            file_writer out(pieces.back()->path(), places[i]);
            std::optional<gzip_packer> gzip;
            if (packing == QStringLiteral("gzip"))
                gzip.emplace(out);
            const qint64 start = std::min(size, share * i);
            const qint64 length = std::min(share, size - start);
            share_hashes.push_back(read_range(copy, start, length,
                                              [&](const char* d, qint64 n) {
                                                  if (gzip)
                                                      gzip->push(d, n);
                                                  else
                                                      out.write(d, n);
                                              },
                                              part));
            if (gzip)
                gzip->finish();
            out.finish();
            facts.push_back({set, i + 1, count, kind_word(from.settings.kind), packing, 0, out.size(), out.sha256()});
            at_step(backup_step::piece_written, pieces.back()->path());
        }
        work.reset();  // the work copy is not needed any more
        // What is on the disk is read back: each piece as written, and a
        // compressed one expanded to its share.
        for (int i = 0; i < count; ++i) {
            const stretch part = bar.part(90 + 8 * i / count, 90 + 8 * (i + 1) / count);
            QCryptographicHash plain(QCryptographicHash::Sha256);
            std::optional<gzip_reader> gunzip;
            sink take;
            if (packing == QStringLiteral("gzip")) {
                gunzip.emplace([&plain](const char* d, qint64 n) { plain.addData(QByteArrayView(d, n)); });
                take = [&](const char* d, qint64 n) { gunzip->push(d, n); };
            }
            const QString& file = pieces[i]->path();
            if (QFileInfo(file).size() != facts[i].length ||
                read_range(file, 0, facts[i].length, take, part) != facts[i].sha256)
                fail(QStringLiteral("verify"), places[i] + QStringLiteral(": damaged"));
            if (gunzip) {
                gunzip->finish();
                if (plain.result().toHex() != share_hashes[i])
                    fail(QStringLiteral("verify"), places[i] + QStringLiteral(": damaged"));
            }
        }
    }
    bar.check();
    at_step(backup_step::verified, places[0]);

    std::vector<std::unique_ptr<beside_file>> sidecars;
    for (int i = 0; i < count; ++i) {
        sidecars.push_back(std::make_unique<beside_file>(backup_facts_path(places[i])));
        file_writer out(sidecars.back()->path(), sidecars.back()->place());
        const QByteArray text = facts_text(facts[i]);
        out.write(text.constData(), text.size());
        out.finish();
    }
    bar.check();
    at_step(backup_step::replacing, places[0]);
    // The earlier facts go first: an earlier piece without them still reads
    // as the bare file it is, a new piece before its facts too.
    for (const QString& place : places)
        QFile::remove(backup_facts_path(place));
    for (auto& piece : pieces)
        piece->put_in_place();
    for (auto& facts_file : sidecars)
        facts_file->put_in_place();
    sync_folder(folder);
    bar.set(1, 1);
}

void write_backup(db::connection& conn, const backup_target& target) { write_backup(backup_source_of(conn), target); }

void verify_backup(const QStringList& pieces, const backup_progress& progress) {
    const stretch bar{&progress, 0, 1000};
    const backup_set set = read_set(pieces);
    if (set.bare_copy()) {
        read_copy(set, {}, bar.part(0, 70));
        check_copy(set.kind(), pieces[0], bar.part(70, 100));
        return;
    }
    const std::unique_ptr<QTemporaryDir> work = make_work_folder();
    const QString copy = work->filePath(QStringLiteral("copy"));
    write_copy(set, copy, bar.part(0, 70));
    check_copy(set.kind(), copy, bar.part(70, 100));
}

void restore_backup(const QStringList& pieces, const db::connection_settings& settings, const QString& database,
                    const backup_progress& progress) {
    const stretch bar{&progress, 0, 1000};
    const backup_set set = read_set(pieces);
    if (set.kind() != kind_word(settings.kind))
        fail(QStringLiteral("restore"), QStringLiteral("a backup of the other back end"));
    db::connection admin(settings, QStringLiteral("restore"));
    if (admin.database_exists(database))
        fail(QStringLiteral("restore"), QStringLiteral("the database exists already: ") + database);
    if (settings.kind == db::backend::sqlite) {
        // Written, checked and flushed under a temporary name beside the
        // year databases, then put in place whole.
        if (!db::make_private_folder(settings.data_folder))
            fail(QStringLiteral("restore"), QStringLiteral("no such folder: ") + settings.data_folder);
        remove_abandoned_beside(settings.data_folder);
        const QString file = admin.database_file(database);
        beside_file restored(file);
        write_copy(set, restored.path(), bar.part(0, 80));
        bar.check();
        check_sqlite_copy(restored.path());
        bar.check();
        at_step(backup_step::restoring, restored.path());
        bar.check();
        if (QFileInfo::exists(file))
            fail(QStringLiteral("restore"), QStringLiteral("the database exists already: ") + database);
        restored.put_in_place();
        sync_folder(settings.data_folder);
        bar.set(1, 1);
        return;
    }
    std::unique_ptr<QTemporaryDir> work;
    QString copy = pieces[0];
    if (set.bare_copy()) {
        read_copy(set, {}, bar.part(0, 20));
    } else {
        work = make_work_folder();
        copy = work->filePath(QStringLiteral("copy"));
        write_copy(set, copy, bar.part(0, 20));
    }
    const int entries = pg_entries(copy, bar.part(20, 25));
    bar.check();
    // Made under a name of its own and renamed into place only once whole:
    // a restore killed at any moment leaves no database of the real name,
    // and the next restore drops what a gone process of this workstation
    // left half made.
    drop_abandoned_restores(settings, database);
    const QString making = restoring_name(database, QCoreApplication::applicationPid());
    admin.create_database(making);
    try {
        at_step(backup_step::restoring, copy);
        QStringList args = server_arguments(settings);
        args << QStringLiteral("--no-owner") << QStringLiteral("--single-transaction") << QStringLiteral("--exit-on-error")
             << QStringLiteral("--verbose") << QStringLiteral("--dbname=") + making << copy;
        const stretch part = bar.part(25, 100);
        int done = 0;
        // The restore of a large year may build an index for long without a
        // word: only a restore silent for far longer than any statement is cut.
        run_tool({QStringLiteral("pg_restore"), args, &settings, std::max(600, settings.timeout_seconds * 20), {},
                  [&](const QByteArray& line) {
                      if (line.contains(": creating ") || line.contains(": processing ")) {
                          ++done;
                          part.set(done, std::max(entries, done + 1));
                      }
                  },
                  nullptr, {}, {}},
                 part);
        bar.check();
        at_step(backup_step::replacing, making);
        if (admin.database_exists(database))
            fail(QStringLiteral("restore"), QStringLiteral("the database exists already: ") + database);
        admin.rename_database(making, database);
    } catch (...) {
        // Nothing half-restored stays: the next restore finds no database.
        drop_quietly(settings, making);
        throw;
    }
    bar.set(1, 1);
}

void shrink_database(db::connection& conn) {
    if (conn.kind() != db::backend::postgres || conn.settings().search_path.isEmpty()) {
        conn.exec_direct(QStringLiteral("VACUUM"));
        return;
    }
    // A company kept in its own schema of a shared database: only its own
    // tables, so the copy neither waits on the locks of the other schemas'
    // work nor vacuums their tables.
    QStringList tables;
    for (const auto& entry : conn.sql().all_columns(conn)) {
        QString name = entry.first;
        tables << QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }
    if (!tables.isEmpty())
        conn.exec_direct(QStringLiteral("VACUUM ") + tables.join(QStringLiteral(", ")));
}

void remove_abandoned_backup_work() {
    static const QRegularExpression owned(QStringLiteral("^") + QRegularExpression::escape(work_folder_prefix) +
                                          QStringLiteral("(\\d+)-"));
    const QDir temp(QDir::tempPath());
    const auto flags = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
    for (const QFileInfo& f : temp.entryInfoList({work_folder_prefix + QLatin1Char('*')}, flags)) {
        const QRegularExpressionMatch m = owned.match(f.fileName());
        // Another user's folders are theirs to clear.
        if (m.hasMatch() && f.ownerId() == ::getuid() && !process_alive(m.captured(1).toLongLong()))
            QDir(f.filePath()).removeRecursively();
    }
    // Earlier releases named their work folders without the owner: one that
    // holds nothing but their copies and has not changed for an hour is
    // one whose backup or restore ended long ago.
    static const QRegularExpression earlier(QStringLiteral("^tolid-[A-Za-z0-9]{6}$"));
    static const QStringList copies{QStringLiteral("copy"), QStringLiteral("joined"), QStringLiteral("packed")};
    const QDateTime hour_ago = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QFileInfo& f : temp.entryInfoList({QStringLiteral("tolid-*")}, flags)) {
        if (!earlier.match(f.fileName()).hasMatch() || f.ownerId() != ::getuid() || f.lastModified().toUTC() > hour_ago)
            continue;
        const QStringList inside = QDir(f.filePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (std::all_of(inside.begin(), inside.end(), [](const QString& name) { return copies.contains(name); }))
            QDir(f.filePath()).removeRecursively();
    }
}

}  // namespace tools
