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
    std::vector<QVariantList> rows = from.query(select, params).rows();
    if (before_write)
        before_write();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    statement put(to, insert + QStringLiteral("VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (QVariantList& row : rows) {
        // The reader has made every NULL the marker; a value of a type is
        // never one. A driver hands an empty text or blob over as a null
        // QString or QByteArray: the layer binds the text as '', and the
        // blob is made an empty one here, which Qt would bind as NULL.
        for (QVariant& v : row)
            if (v.typeId() == QMetaType::QByteArray && v.isNull())
                v = QByteArray("");
        put.exec(row);
    }
    return static_cast<int>(rows.size());
}

}  // namespace db
