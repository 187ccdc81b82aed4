#pragma once

// The files of a backup as the disk sees them: the errors a backup raises,
// the stretch of the bar a step fills, files written beside their place and
// put there in one step, flushed to the disk, read back in steps, and the
// gzip packing of the embedded database's copy. The backup's own helpers:
// nothing outside the backup and restore uses them.

#include "tools/backup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <memory>
#include <zlib.h>

namespace tools::backup_files {

// What is read or written at a time.
inline constexpr qint64 chunk = 1 << 20;

// Raises the backup's error `number` (the engine's or the system's words in
// `description`, for the error log).
[[noreturn]] void fail(const QString& number, const QString& description);
QString errno_text(int code);
// A write that failed: a full disk (or a quota, or a file too large for the
// place) is told apart, the rest by the system's reason.
[[noreturn]] void fail_write(const QString& file, int code);

// --- progress and cancel ------------------------------------------------------

// A stretch of the bar: what one stage of the work fills of it.
struct stretch {
    const backup_progress* progress;
    int from;
    int to;

    void check() const {
        if (progress->cancelled && progress->cancelled->load())
            fail(QStringLiteral("cancelled"), QStringLiteral("cancelled by the user"));
    }
    void set(qint64 done, qint64 total) const {
        if (progress->permille && total > 0)
            progress->permille->store(from + static_cast<int>((to - from) * std::min(done, total) / total));
    }
    stretch part(int a, int b) const { return {progress, from + (to - from) * a / 100, from + (to - from) * b / 100}; }
};

// --- files beside their place ---------------------------------------------------

// The temporary files a backup or restore writes beside the final ones, and
// its work folders, carry the process's id: what a process that ended left
// is told from what a running one is writing.
extern const QString work_mark;
extern const QString work_folder_prefix;

bool process_alive(qint64 pid);
void sync_folder(const QString& folder);
void sync_file(const QString& file);
// Removes in `folder` what backups and restores of ended processes left
// beside their files.
void remove_abandoned_beside(const QString& folder);


// A file written under a temporary name (0600) beside `place`; removed, with
// what SQLite made beside it, unless it was put in place.
class beside_file {
public:
    explicit beside_file(const QString& place) : place_(place) {
        const QFileInfo at(place);
        QTemporaryFile file(at.dir().filePath(QLatin1Char('.') + at.fileName() + work_mark +
                                              QString::number(QCoreApplication::applicationPid()) +
                                              QStringLiteral("-XXXXXX")));
        file.setAutoRemove(false);
        if (!file.open())
            fail(QStringLiteral("write"), place + QStringLiteral(": ") + file.errorString());
        path_ = file.fileName();
    }
    ~beside_file() {
        if (path_.isEmpty())
            return;
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path_ + suffix);
    }
    beside_file(const beside_file&) = delete;
    beside_file& operator=(const beside_file&) = delete;

    const QString& path() const { return path_; }
    const QString& place() const { return place_; }
    // Replaces the file at its place in one step.
    void put_in_place() {
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(place_).constData()) != 0)
            fail_write(place_, errno);
        path_.clear();
    }

private:
    QString place_;
    QString path_;
};

// A work folder (0700) under the temporary folder, named with the process's id.
std::unique_ptr<QTemporaryDir> make_work_folder();

// --- writing and reading in steps ------------------------------------------------

// Writes a file straight to the disk, hashing what it writes; every short
// write fails with the system's reason (a full disk, a file too large).
class file_writer {
public:
    // `shown` names the file in an error: the place a temporary file is for.
    explicit file_writer(const QString& path, const QString& shown = {})
        : out_(path), shown_(shown.isEmpty() ? path : shown) {
        if (!out_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            fail_write(shown_, errno);
    }
    void write(const char* data, qint64 size) {
        hash_.addData(QByteArrayView(data, size));
        size_ += size;
        while (size > 0) {
            errno = 0;
            const qint64 n = out_.write(data, size);
            if (n <= 0)
                fail_write(shown_, errno ? errno : EIO);
            data += n;
            size -= n;
        }
    }
    // Flushes to the disk and closes.
    void finish() {
        if (::fsync(out_.handle()) != 0)
            fail_write(shown_, errno);
        out_.close();
    }
    qint64 size() const { return size_; }
    QByteArray sha256() const { return hash_.result().toHex(); }

private:
    QFile out_;
    QString shown_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 size_ = 0;
};

using sink = std::function<void(const char* data, qint64 size)>;

// Reads `length` bytes of `file` from `start` in steps into `take`; returns
// their SHA-256 (hex), or an empty value when the file is shorter.
QByteArray read_range(const QString& file, qint64 start, qint64 length, const sink& take, const stretch& bar);

// --- gzip --------------------------------------------------------------------------

class gzip_packer {
public:
    explicit gzip_packer(file_writer& out) : out_(out) {
        if (deflateInit2(&z_, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            fail(QStringLiteral("compress"), QStringLiteral("zlib"));
    }
    ~gzip_packer() { deflateEnd(&z_); }
    void push(const char* data, qint64 size) { run(data, size, Z_NO_FLUSH); }
    void finish() { run(nullptr, 0, Z_FINISH); }

private:
    void run(const char* data, qint64 size, int flush) {
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z_.avail_in = static_cast<uInt>(size);
        int rc;
        do {
            z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            z_.avail_out = static_cast<uInt>(buffer_.size());
            rc = deflate(&z_, flush);
            if (rc == Z_STREAM_ERROR)
                fail(QStringLiteral("compress"), QStringLiteral("zlib"));
            out_.write(buffer_.constData(), buffer_.size() - z_.avail_out);
        } while (z_.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    }
    file_writer& out_;
    z_stream z_{};
    QByteArray buffer_{static_cast<int>(chunk), Qt::Uninitialized};
};

// Expands one or more gzip members one after the other.
class gzip_reader {
public:
    explicit gzip_reader(sink out) : out_(std::move(out)) {
        if (inflateInit2(&z_, 15 + 16) != Z_OK)
            fail(QStringLiteral("verify"), QStringLiteral("zlib"));
    }
    ~gzip_reader() { inflateEnd(&z_); }
    void push(const char* data, qint64 size) {
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z_.avail_in = static_cast<uInt>(size);
        while (z_.avail_in > 0) {
            if (ended_) {
                inflateReset(&z_);
                ended_ = false;
            }
            z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            z_.avail_out = static_cast<uInt>(buffer_.size());
            const int rc = inflate(&z_, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is damaged"));
            out_(buffer_.constData(), buffer_.size() - z_.avail_out);
            ended_ = rc == Z_STREAM_END;
        }
    }
    void finish() const {
        if (!ended_)
            fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is cut short"));
    }

private:
    sink out_;
    z_stream z_{};
    bool ended_ = true;
    QByteArray buffer_{static_cast<int>(chunk), Qt::Uninitialized};
};

// The compression of earlier releases: blocks of qCompress, each after its
// length in four bytes.
class block_reader {
public:
    explicit block_reader(sink out) : out_(std::move(out)) {}
    void push(const char* data, qint64 size) {
        pending_.append(data, size);
        qsizetype at = 0;
        while (pending_.size() - at >= 4) {
            const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(pending_.constData() + at));
            if (pending_.size() - at - 4 < static_cast<qsizetype>(length))
                break;
            const QByteArray plain = qUncompress(reinterpret_cast<const uchar*>(pending_.constData() + at + 4),
                                                 static_cast<qsizetype>(length));
            if (plain.isEmpty())
                fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is damaged"));
            out_(plain.constData(), plain.size());
            at += 4 + length;
        }
        pending_.remove(0, at);
    }
    void finish() const {
        if (!pending_.isEmpty())
            fail(QStringLiteral("verify"), QStringLiteral("the compressed copy is cut short"));
    }

private:
    sink out_;
    QByteArray pending_;
};

}  // namespace tools::backup_files
