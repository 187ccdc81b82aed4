#include "startup/error_report.h"

#include "startup/installation.h"

#include <QDir>
#include <QFile>
#include <QStringList>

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

void write_error_file(const db::db_error& error) {
    QFile file(error_file_path());
    // The owner's only, as every file of the installation.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, owner))
        return;
    file.setPermissions(owner);
    const QString content = one_line(error.number) + QStringLiteral("\r\n") + one_line(error.source) +
                            QStringLiteral("\r\n") + one_line(error.description) + QStringLiteral("\r\n");
    // UTF-16 little-endian with its byte-order mark, as Windows writes Unicode text.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : content) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    file.write(bytes);
}

}  // namespace

QString error_file_path() {
    const QString folder = installation_folder().isEmpty() ? QDir::currentPath() : installation_folder();
    return QDir(folder).filePath(QStringLiteral("Error.txt"));
}

QString error_notice_text(const db::db_error& error) {
    // A lost session is told in the user's words: the number, and whether
    // the unfinished work was undone; the server's own lines (in English)
    // stay in Error.txt.
    if (error.connection_lost)
        return error_sentence + error.number + (error.rolled_back ? QLatin1Char('\r') + db::rolled_back_sentence : QString());
    if (const QString known = db::failure_notice(error); !known.isEmpty())
        return known;
    return error_sentence + error.number;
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
