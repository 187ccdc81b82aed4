#include "platform/db/row_copy.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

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
    return written;
}

}  // namespace db
