#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace db {

statement::statement(connection& conn, const QString& sql) : conn_(conn), sql_(sql), query_(conn.handle()) {
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        raise(query_.lastError(), conn.source(), sql);
}

void statement::run(const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        // Qt binds a null QString as SQL NULL; the system means the empty
        // text by it (its text columns are NOT NULL with '' defaults). A
        // NULL is asked for with QVariant().
        if (v.metaType().id() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
            query_.bindValue(i, QStringLiteral(""));
        else
            query_.bindValue(i, v);
    }
    if (!query_.exec())
        raise(query_.lastError(), conn_.source(), sql_);
}

int statement::exec(const QVariantList& params) {
    run(params);
    const int affected = query_.numRowsAffected();
    query_.finish();
    return affected;
}

row_set statement::fetch(const QVariantList& params) {
    run(params);
    row_set rows = row_set::from(query_);
    query_.finish();
    return rows;
}

}  // namespace db
