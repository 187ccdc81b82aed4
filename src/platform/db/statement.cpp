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
    for (int i = 0; i < params.size(); ++i)
        query_.bindValue(i, params.at(i));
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
