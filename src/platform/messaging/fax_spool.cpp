#include "platform/messaging/fax_spool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>

namespace messaging {

QString dialled_number(const QString& outside_line, const QString& number) {
    const QString code = outside_line.trimmed();
    return (code.isEmpty() ? QString() : code + QLatin1Char(',')) + number.trimmed();
}

namespace {

bool write_text(const QString& path, const QString& text) {
    QSaveFile f(path);
    const QByteArray bytes = text.toUtf8();
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QString one_line(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

}  // namespace

QString spool_fax_job(const QString& spool, const fax_job& job) {
    const QFileInfo document(job.document);
    if (!document.isFile() || !document.isReadable())
        throw fax_failure("the document cannot be read");
    if (job.recipients.empty())
        throw fax_failure("no recipients");
    if (!QDir().mkpath(spool))
        throw fax_failure("the spool folder cannot be made");
    const QString stem = QStringLiteral("job-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                         QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
    const QDir root(spool);
    const QString part = root.filePath(QLatin1Char('.') + stem);
    const QString done = root.filePath(stem);
    if (!QDir().mkpath(part))
        throw fax_failure("the job folder cannot be made");
    QString list;
    for (const fax_recipient& r : job.recipients)
        list += one_line(r.number) + QLatin1Char('\t') + one_line(r.name) + QLatin1Char('\n');
    const bool ok = QFile::copy(job.document, QDir(part).filePath(document.fileName())) &&
                    write_text(QDir(part).filePath(QStringLiteral("recipients.txt")), list) &&
                    write_text(QDir(part).filePath(QStringLiteral("job.txt")),
                               QStringLiteral("document=") + one_line(document.fileName()) +
                                   QStringLiteral("\nsender=") + one_line(job.sender) +
                                   QStringLiteral("\nserver=") + one_line(job.server) + QLatin1Char('\n')) &&
                    QDir().rename(part, done);
    if (!ok) {
        QDir(part).removeRecursively();
        throw fax_failure("the job cannot be written");
    }
    return done;
}

void run_fax_command(const QString& command, const fax_job& job, int timeout_ms) {
    if (!QFileInfo(job.document).isFile())
        throw fax_failure("the document cannot be read");
    QStringList arguments;
    if (!job.server.trimmed().isEmpty())
        arguments << QStringLiteral("-h") << job.server.trimmed();
    for (const fax_recipient& r : job.recipients)
        arguments << QStringLiteral("-d") << r.number;
    arguments << job.document;
    QProcess p;
    p.start(command, arguments);
    if (!p.waitForStarted(timeout_ms) || !p.waitForFinished(timeout_ms) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        throw fax_failure("the fax command did not take the job");
}

}  // namespace messaging
