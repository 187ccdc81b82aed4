/*
 * Supplies the file-level groundwork for a backup: raising errors in the database layer's form,
 * flushing to disk, naming and clearing temporary files, and hashing stretches of a file.
 * Temporary names carry the process id, so a later run can tell a dead process's leftovers from
 * files still in use. Failures in reading, flushing or creating a work folder raise an exception,
 * but a file that ends too soon is reported by an empty hash instead.
 */
#include "tools/backup_files.h"

#include "platform/db/db_error.h"

#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tools::backup_files {

namespace {

const QString source = QStringLiteral("backup");

}  // namespace

const QString work_mark = QStringLiteral(".tolid-");
const QString work_folder_prefix = QStringLiteral("tolid-backup-");

void fail(const QString& number, const QString& description) { db::raise(number, source, description); }

QString errno_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

void fail_write(const QString& file, int code) {
    // An exhausted quota or a file size limit counts as a full disk too, so all three give the
    // error "disk_full"; any other code gives "write".
    const bool full = code == ENOSPC || code == EDQUOT || code == EFBIG;
    db::db_error error{full ? QStringLiteral("disk_full") : QStringLiteral("write"), source,
                       file + QStringLiteral(": ") + errno_text(code)};
    error.notice = db::file_write_notice(file, code);
    throw db::db_exception(std::move(error));
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to another user. Zero and negative ids are ruled out first, since kill would take them
// as process groups.
bool process_alive(qint64 pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Flushes the directory entries, which fsync on a file alone need not make durable after a rename.
// Best effort: a failure here raises nothing.
void sync_folder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void sync_file(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        fail_write(file, code);
    }
    ::close(fd);
}

void remove_abandoned_beside(const QString& folder) {
    // The captured digits are the owner's process id: ".F_01.bak.tolid-4711-aB3x" yields 4711, and
    // the file goes only if process 4711 has ended.
    static const QRegularExpression left(QStringLiteral("^\\..+\\.tolid-(\\d+)-[A-Za-z0-9]+"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".*") + work_mark + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = left.match(name);
        if (m.hasMatch() && !process_alive(m.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
    }
}

// The caller owns the folder; destroying the returned object deletes it with its contents.
std::unique_ptr<QTemporaryDir> make_work_folder() {
    auto dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(
        work_folder_prefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
    if (!dir->isValid())
        fail(QStringLiteral("file"), QStringLiteral("no room for a temporary copy: ") + dir->errorString());
    return dir;
}

// Returns the SHA-256 in hex of `length` bytes from `start`, handing each part to `take` if one is
// given. A length of 0 still gives a hash, that of no data.
QByteArray read_range(const QString& file, qint64 start, qint64 length, const sink& take, const stretch& bar) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(start))
        fail(QStringLiteral("verify"), file + QStringLiteral(": ") + in.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 left = length;
    QByteArray part;
    while (left > 0) {
        bar.check();
        part = in.read(std::min(left, chunk));
        // End of file or a read error before `length` bytes: the empty result never equals a real
        // hash, but `take` may already have received the earlier parts.
        if (part.isEmpty())
            return {};
        hash.addData(part);
        if (take)
            take(part.constData(), part.size());
        left -= part.size();
        bar.set(length - left, length);
    }
    return hash.result().toHex();
}

}  // namespace tools::backup_files
