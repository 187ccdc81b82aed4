#include "startup/error_report.h"

#include "startup/installation.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <cstdio>

namespace startup {
namespace {

std::function<void(const QString&)>& notice_hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// One line of the file per value, whatever line breaks a driver's text holds.
QString one_line(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// What could not be written to the file yet (a full disk): written as
// soon as a later try finds room. Only the last error is kept, as the file
// keeps only the last one.
struct pending_error {
    QMutex lock;
    QByteArray bytes;
};
pending_error& pending() {
    static pending_error p;
    return p;
}

bool write_bytes(const QByteArray& bytes) {
    QFile file(error_file_path());
    // The owner's only, as every file of the installation.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, owner))
        return false;
    file.setPermissions(owner);
    return file.write(bytes) == bytes.size() && file.flush();
}

void write_error_file(const db::db_error& error) {
    const QString content = one_line(error.number) + QStringLiteral("\r\n") + one_line(error.source) +
                            QStringLiteral("\r\n") + one_line(error.description) + QStringLiteral("\r\n");
    // UTF-16 little-endian with its byte-order mark, as Windows writes Unicode text.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : content) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    const QMutexLocker locked(&pending().lock);
    if (write_bytes(bytes)) {
        pending().bytes.clear();
        return;
    }
    // The engine's words are not lost with the room: they go to the
    // standard error now, and into the file once it can be written.
    pending().bytes = bytes;
    std::fprintf(stderr, "tolid: %s\n", content.simplified().toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace

QString error_file_path() {
    const QString folder = installation_folder().isEmpty() ? QDir::currentPath() : installation_folder();
    return QDir(folder).filePath(QStringLiteral("Error.txt"));
}

QString error_notice_text(const db::db_error& error) {
    // A lost session, a server not reached, a login refused are told in the
    // user's words (the layer knows them all); the number and the server's
    // own lines (in English) stay in Error.txt.
    if (const QString known = db::failure_notice(error); !known.isEmpty())
        return known;
    return error_sentence + error.number;
}

bool write_pending_error() {
    const QMutexLocker locked(&pending().lock);
    if (pending().bytes.isEmpty())
        return true;
    if (!write_bytes(pending().bytes))
        return false;
    pending().bytes.clear();
    return true;
}

QString log_error(const db::db_error& error) {
    write_error_file(error);
    return error_notice_text(error);
}

QString report_error(const db::db_error& error) {
    const QString text = log_error(error);
    if (const auto& hook = notice_hook()) {
        try {
            hook(text);
        } catch (...) {
            // The report is the last resort of an error handler: it must not throw.
        }
    }
    return text;
}

QString report_error(const db::db_exception& error) { return report_error(error.error()); }

void set_notice_hook(std::function<void(const QString&)> hook) { notice_hook() = std::move(hook); }

}  // namespace startup
