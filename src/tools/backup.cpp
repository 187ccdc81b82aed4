#include "tools/backup.h"

#include "platform/db/db_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>
#include <sqlite3.h>

namespace tools {

namespace {

const QString source = QStringLiteral("backup");
const QByteArray magic = QByteArrayLiteral("TOLID-BACKUP");
constexpr qint64 chunk = 1 << 20;
constexpr int block = 8 << 20;  // compressed in blocks of this size

[[noreturn]] void fail(const QString& number, const QString& description) { db::raise(number, source, description); }

QString kind_word(db::backend kind) { return kind == db::backend::sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }

// --- the copy ------------------------------------------------------------------

void sqlite_copy(const QString& from, const QString& to) {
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
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(dst));
        close_both();
        fail(QStringLiteral("backup"), message);
    }
    int rc;
    // Page by page, so that writers elsewhere are held up only briefly.
    while ((rc = sqlite3_backup_step(b, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        if (rc != SQLITE_OK)
            sqlite3_sleep(20);
    sqlite3_backup_finish(b);
    const QString message = QString::fromUtf8(sqlite3_errstr(rc));
    close_both();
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

void run_tool(const QString& tool, const QStringList& args, const db::connection_settings* login, int timeout_seconds,
              QByteArray* output = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (login && !login->password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), login->password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(std::max(1, login ? login->timeout_seconds : 30)));
    p.setProcessEnvironment(env);
    p.start(tool_path(tool), args);
    if (!p.waitForStarted())
        fail(QStringLiteral("tool"), tool + QStringLiteral(": ") + p.errorString());
    const int wait_ms = timeout_seconds > 0 ? timeout_seconds * 1000 : -1;
    if (!p.waitForFinished(wait_ms)) {
        p.kill();
        p.waitForFinished();
        fail(QStringLiteral("timeout"), tool + QStringLiteral(" did not finish in time"));
    }
    if (output)
        *output = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QString::number(p.exitCode()), tool + QStringLiteral(": ") +
                                                QString::fromUtf8(p.readAllStandardError()).trimmed());
}

// The limit of a restore: the connection's own time-out is per statement, a
// whole restore takes longer.
int tool_timeout(const db::connection_settings& s) { return std::max(600, s.timeout_seconds * 20); }

void make_copy(db::connection& conn, const QString& to, bool compress, int timeout_seconds) {
    const db::connection_settings& s = conn.settings();
    if (conn.kind() == db::backend::sqlite) {
        sqlite_copy(conn.handle().databaseName(), to);
        return;
    }
    QStringList args = server_arguments(s);
    args << QStringLiteral("--format=custom") << QStringLiteral("--compress=") + QString::number(compress ? 6 : 0)
         << QStringLiteral("--file=") + to << QStringLiteral("--dbname=") + conn.database_name();
    if (!s.search_path.isEmpty())
        args << QStringLiteral("--schema=") + s.search_path;
    run_tool(QStringLiteral("pg_dump"), args, &s, timeout_seconds);
}

// --- compression of the embedded copy, block by block ------------------------------

void compress_file(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("file"), to);
    while (!in.atEnd()) {
        const QByteArray packed = qCompress(in.read(block), 6);
        uchar length[4];
        qToBigEndian<quint32>(static_cast<quint32>(packed.size()), length);
        if (out.write(reinterpret_cast<const char*>(length), 4) != 4 || out.write(packed) != packed.size())
            fail(QStringLiteral("write"), to + QStringLiteral(": ") + out.errorString());
    }
    if (!out.flush())
        fail(QStringLiteral("write"), to + QStringLiteral(": ") + out.errorString());
}

void expand_file(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("file"), to);
    while (!in.atEnd()) {
        const QByteArray length = in.read(4);
        if (length.size() != 4)
            fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is cut short"));
        const quint32 size = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(length.constData()));
        const QByteArray packed = in.read(size);
        const QByteArray plain = packed.size() == static_cast<int>(size) ? qUncompress(packed) : QByteArray();
        if (plain.isEmpty())
            fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is damaged"));
        if (out.write(plain) != plain.size())
            fail(QStringLiteral("write"), to + QStringLiteral(": ") + out.errorString());
    }
}

// --- pieces ----------------------------------------------------------------------

struct piece_header {
    QString set;
    int index = 0;  // from 1
    int count = 0;
    QString kind;
    bool compressed = false;
    qint64 length = 0;
    QByteArray sha256;  // hex
};

QByteArray header_line(const piece_header& h) {
    return magic + ' ' + QByteArray::number(1) + ' ' + h.set.toLatin1() + ' ' + QByteArray::number(h.index) + ' ' +
           QByteArray::number(h.count) + ' ' + h.kind.toLatin1() + ' ' + (h.compressed ? "1" : "0") + ' ' +
           QByteArray::number(h.length) + ' ' + h.sha256 + '\n';
}

std::optional<piece_header> read_header(QFile& f) {
    const QList<QByteArray> words = f.readLine(512).trimmed().split(' ');
    if (words.size() != 9 || words[0] != magic || words[1] != "1")
        return std::nullopt;
    piece_header h;
    bool ok1, ok2, ok3;
    h.set = QString::fromLatin1(words[2]);
    h.index = words[3].toInt(&ok1);
    h.count = words[4].toInt(&ok2);
    h.kind = QString::fromLatin1(words[5]);
    h.compressed = words[6] == "1";
    h.length = words[7].toLongLong(&ok3);
    h.sha256 = words[8];
    if (!ok1 || !ok2 || !ok3 || h.count < 1 || h.index < 1 || h.index > h.count)
        return std::nullopt;
    return h;
}

QByteArray hash_range(QFile& f, qint64 from, qint64 length) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    f.seek(from);
    qint64 left = length;
    while (left > 0) {
        const QByteArray part = f.read(std::min(left, chunk));
        if (part.isEmpty())
            break;
        hash.addData(part);
        left -= part.size();
    }
    return left == 0 ? hash.result().toHex() : QByteArray();
}

void copy_range(QFile& from, qint64 start, qint64 length, QFile& to) {
    from.seek(start);
    qint64 left = length;
    while (left > 0) {
        const QByteArray part = from.read(std::min(left, chunk));
        if (part.isEmpty() || to.write(part) != part.size())
            fail(QStringLiteral("write"), to.fileName() + QStringLiteral(": ") + to.errorString());
        left -= part.size();
    }
}

void split(const QString& copy, const QStringList& pieces, const QString& kind, bool compressed) {
    QFile in(copy);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("file"), copy);
    const qint64 size = in.size();
    const qint64 share = (size + pieces.size() - 1) / pieces.size();
    const QString set = QUuid::createUuid().toString(QUuid::Id128);
    for (int i = 0; i < pieces.size(); ++i) {
        const qint64 start = std::min(size, share * i);
        const qint64 length = std::min(share, size - start);
        piece_header h{set, i + 1, static_cast<int>(pieces.size()), kind, compressed, length,
                       hash_range(in, start, length)};
        QFile out(pieces[i]);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("write"), pieces[i] + QStringLiteral(": ") + out.errorString());
        out.write(header_line(h));
        copy_range(in, start, length, out);
        if (!out.flush())
            fail(QStringLiteral("write"), pieces[i] + QStringLiteral(": ") + out.errorString());
    }
}

// Joins the pieces, checked, into `to`; returns the kind and compression.
std::pair<QString, bool> join(const QStringList& pieces, const QString& to) {
    if (pieces.isEmpty())
        fail(QStringLiteral("verify"), QStringLiteral("no piece given"));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("file"), to);
    std::optional<piece_header> first;
    for (int i = 0; i < pieces.size(); ++i) {
        QFile in(pieces[i]);
        if (!in.open(QIODevice::ReadOnly))
            fail(QStringLiteral("verify"), pieces[i] + QStringLiteral(": missing"));
        const std::optional<piece_header> h = read_header(in);
        if (!h)
            fail(QStringLiteral("verify"), pieces[i] + QStringLiteral(": not a backup piece"));
        if (!first)
            first = h;
        if (h->set != first->set || h->count != pieces.size() || h->index != i + 1 || h->kind != first->kind)
            fail(QStringLiteral("verify"), pieces[i] + QStringLiteral(": not piece %1 of this set").arg(i + 1));
        const qint64 start = in.pos();
        if (in.size() - start != h->length || hash_range(in, start, h->length) != h->sha256)
            fail(QStringLiteral("verify"), pieces[i] + QStringLiteral(": damaged"));
        copy_range(in, start, h->length, out);
    }
    if (!out.flush())
        fail(QStringLiteral("write"), to + QStringLiteral(": ") + out.errorString());
    return {first->kind, first->compressed};
}

// The checked copy of a set, ready to restore from, in `dir`.
std::pair<QString, QString> checked_copy(const QStringList& pieces, const QTemporaryDir& dir) {
    if (!dir.isValid())
        fail(QStringLiteral("file"), QStringLiteral("no room for a temporary copy"));
    const QString joined = dir.filePath(QStringLiteral("joined"));
    const auto [kind, compressed] = join(pieces, joined);
    QString copy = joined;
    if (compressed) {
        copy = dir.filePath(QStringLiteral("copy"));
        expand_file(joined, copy);
        QFile::remove(joined);
    }
    if (kind == QStringLiteral("sqlite")) {
        const QString fault = sqlite_check(copy);
        if (!fault.isEmpty())
            fail(QStringLiteral("verify"), QStringLiteral("integrity check: ") + fault);
    } else if (kind == QStringLiteral("postgres")) {
        run_tool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), copy}, nullptr, 600);
    } else {
        fail(QStringLiteral("verify"), QStringLiteral("unknown kind of backup: ") + kind);
    }
    return {kind, copy};
}

}  // namespace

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

QString default_backup_name(const QString& instance, const QString& year, const QString& persian_date,
                            const QTime& time) {
    QString date = persian_date.trimmed();
    date.remove(QLatin1Char('/'));
    return (instance.isEmpty() ? QStringLiteral("Default") : instance) + QStringLiteral("_Backup_Tarvo") + year.trimmed() +
           QStringLiteral("_") + date + QStringLiteral("_") + QString::number(time.hour()) + QStringLiteral("_") +
           QString::number(time.minute());
}

void write_backup(db::connection& conn, const backup_target& target) {
    if (target.pieces < 1 || target.pieces > 10)
        fail(QStringLiteral("pieces"), QStringLiteral("one to ten pieces"));
    const QString name = target.name.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..") ||
        name == QStringLiteral("."))
        fail(QStringLiteral("name"), QStringLiteral("not a plain file name: ") + name);
    const QFileInfo folder(target.folder.trimmed());
    if (!folder.isDir())
        fail(QStringLiteral("folder"), QStringLiteral("no such folder: ") + target.folder.trimmed());
    const QStringList pieces = backup_piece_paths(target.folder, name, target.pieces);
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("file"), QStringLiteral("no room for a temporary copy"));
    const QString copy = work.filePath(QStringLiteral("copy"));
    make_copy(conn, copy, target.compress, target.timeout_seconds);
    QString to_split = copy;
    const bool own_compression = target.compress && conn.kind() == db::backend::sqlite;
    if (own_compression) {
        to_split = work.filePath(QStringLiteral("packed"));
        compress_file(copy, to_split);
        QFile::remove(copy);
    }
    split(to_split, pieces, kind_word(conn.kind()), own_compression);
    verify_backup(pieces);
}

void verify_backup(const QStringList& pieces) {
    QTemporaryDir dir;
    checked_copy(pieces, dir);
}

void restore_backup(const QStringList& pieces, const db::connection_settings& settings, const QString& database) {
    QTemporaryDir dir;
    const auto [kind, copy] = checked_copy(pieces, dir);
    if (kind != kind_word(settings.kind))
        fail(QStringLiteral("restore"), QStringLiteral("a backup of the other back end"));
    db::connection admin(settings, QStringLiteral("restore"));
    if (admin.database_exists(database))
        fail(QStringLiteral("restore"), QStringLiteral("the database exists already: ") + database);
    if (settings.kind == db::backend::sqlite) {
        QDir().mkpath(settings.data_folder);
        const QString file = QDir(settings.data_folder).filePath(database.toLower() + QStringLiteral(".db"));
        if (!QFile::copy(copy, file))
            fail(QStringLiteral("restore"), file);
        return;
    }
    admin.create_database(database);
    QStringList args = server_arguments(settings);
    args << QStringLiteral("--no-owner") << QStringLiteral("--exit-on-error") << QStringLiteral("--dbname=") + database
         << copy;
    run_tool(QStringLiteral("pg_restore"), args, &settings, tool_timeout(settings));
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

}  // namespace tools
