#include "platform/db/blob_writer.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QFile>

namespace db {

int blob_writer::write(const QString& statement, const QByteArray& bytes, const QVariantList& params) {
    QVariantList all;
    all.reserve(params.size() + 1);
    all << QVariant(bytes);
    all << params;
    return conn_.exec(statement, all);
}

int blob_writer::write_file(const QString& statement, const QString& path, const QVariantList& params) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(QStringLiteral("file"), QStringLiteral("db::blob_writer"), QStringLiteral("cannot read ") + path);
    return write(statement, file.readAll(), params);
}

QByteArray blob_writer::read(const QString& statement, const QVariantList& params) {
    return conn_.scalar(statement, params).toByteArray();
}

}  // namespace db
