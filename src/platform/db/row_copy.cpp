#include "platform/db/row_copy.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <optional>

namespace db {

int copy_rows(connection& from, const QString& select, const QVariantList& params, connection& to,
              const QString& into, const QStringList& columns, const std::function<void()>& before_write) {
    const QString insert = QStringLiteral("INSERT INTO ") + into + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (&from == &to) {
        if (before_write)
            before_write();
        return to.exec(insert + select, params);
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString put_sql = insert + QStringLiteral("VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // On the server a read written as it goes stays one running statement
    // until its last row, as long as the writes take: the statement time-out
    // of the source, meant for one statement's own work, is lifted for it,
    // inside a transaction so that the setting ends with the copy.
    std::optional<transaction> reading;
    QVariant timeout_before;
    if (from.kind() == backend::postgres) {
        const bool nested = from.transaction_depth() > 0;
        reading.emplace(from);
        if (nested)
            timeout_before = from.scalar(QStringLiteral("SELECT current_setting('statement_timeout')"));
        from.exec_direct(QStringLiteral("SET LOCAL statement_timeout = 0"));
    }
    // Prepared first: a target whose table cannot take these columns fails
    // the copy even when there is no row to write.
    statement put(to, put_sql);
    bool writing = false;
    QVariantList values;
    int written = 0;
    from.each_row(select, params, [&](const QVariantList& row) {
        if (!writing && before_write)
            before_write();
        writing = true;
        values = row;
        // The reader has made every NULL the marker; a value of a type is
        // never one. A driver hands an empty text or blob over as a null
        // QString or QByteArray: the layer binds the text as '', and the
        // blob is made an empty one here, which Qt would bind as NULL.
        for (QVariant& v : values)
            if (v.typeId() == QMetaType::QByteArray && v.isNull())
                v = QByteArray("");
        put.exec(values);
        ++written;
    });
    if (!writing && before_write)
        before_write();
    if (reading) {
        // Released into a transaction of the caller, the setting would stay
        // until that one ends.
        if (timeout_before.isValid())
            from.scalar(QStringLiteral("SELECT set_config('statement_timeout', ?, true)"), {timeout_before});
        reading->commit();
    }
    return written;
}

}  // namespace db
