#include "platform/db/db_error.h"

#include "platform/db/lock_wait.h"

#include <QStringList>

namespace db {

db_exception::db_exception(db_error error)
    : std::runtime_error((error.number + QStringLiteral(" ") + error.source + QStringLiteral(": ") +
                          error.description).toStdString()),
      error_(std::move(error)) {}

db_error make_error(const QSqlError& error, const QString& source, const QString& statement) {
    db_error e;
    e.number = error.nativeErrorCode();
    if (e.number.isEmpty())
        e.number = QString::number(static_cast<int>(error.type()));
    e.source = source;
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    e.description = server_message(text);
    if (is_lock_wait(e))
        e.description = in_use_sentence + e.description;
    e.statement = statement.simplified();
    return e;
}

QString server_message(const QString& driver_text) {
    QStringList kept;
    bool quoting = false;
    for (const QString& line : driver_text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1String("LINE ")) || t.startsWith(QLatin1String("QUERY:")) ||
            t.startsWith(QLatin1String("STATEMENT:")) || t.startsWith(QLatin1String("CONTEXT:"))) {
            quoting = true;  // the lines after it (the caret, the call stack) belong to it
            continue;
        }
        if (t.startsWith(QLatin1String("DETAIL:")) || t.startsWith(QLatin1String("HINT:")))
            quoting = false;
        else if (quoting)
            continue;
        kept << t;
    }
    return kept.join(QLatin1Char(' '));
}

bool stale_plan(const db_error& error) {
    return error.number == QStringLiteral("0A000") && error.description.contains(QStringLiteral("cached plan"));
}

bool is_lock_wait(const db_error& error) {
    static const QStringList codes = {
        QStringLiteral("55P03"),  // PostgreSQL: lock_timeout
        QStringLiteral("5"),      // SQLite: SQLITE_BUSY after the busy time-out
        QStringLiteral("517"),    // SQLITE_BUSY_SNAPSHOT
    };
    return codes.contains(error.number);
}

bool is_timeout(const db_error& error) {
    static const QStringList codes = {
        QStringLiteral("57014"),  // PostgreSQL: statement_timeout
        QStringLiteral("55P03"),  // PostgreSQL: lock_timeout
        QStringLiteral("5"),      // SQLite: SQLITE_BUSY after the busy time-out
        QStringLiteral("261"),    // SQLITE_BUSY_RECOVERY
        QStringLiteral("517"),    // SQLITE_BUSY_SNAPSHOT
        QStringLiteral("6"),      // SQLITE_LOCKED
    };
    return codes.contains(error.number);
}

void raise(const QSqlError& error, const QString& source, const QString& statement) {
    throw db_exception(make_error(error, source, statement));
}

void raise(const QString& number, const QString& source, const QString& description) {
    throw db_exception(db_error{number, source, description});
}

}  // namespace db
