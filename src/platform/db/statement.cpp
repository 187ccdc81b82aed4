#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"

#include <limits>

namespace db {
namespace {

// A decimal goes to the server as its text, which numeric takes exactly. The
// embedded database keeps a NUMERIC column as an integer or a REAL; binding
// the same number keeps expressions such as "? > 0" numeric there.
QVariant bind_value(const decimal& d, backend kind) {
    if (kind == backend::postgres)
        return d.to_string();
    if (d.rounded(0) == d && d.abs() < decimal(std::numeric_limits<qint64>::max()))
        return d.to_int64();
    return d.to_double();
}

}  // namespace

statement::statement(connection& conn, const QString& sql) : conn_(conn), sql_(sql) {
    prepare();
}

void statement::prepare() {
    query_ = QSqlQuery(conn_.live_handle());
    session_ = conn_.session();
    query_.setForwardOnly(true);
    // numeric comes back as its decimal text, never through a double.
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query_.prepare(sql_))
        conn_.fail(query_.lastError(), sql_);
}

void statement::run(const QVariantList& params) {
    conn_.check_interrupted();
    // A reconnect made a new session: the statement is prepared on it again.
    if (conn_.lost() || session_ != conn_.session()) {
        conn_.ensure_live();
        prepare();
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        // Qt binds a null QString as SQL NULL; the system means the empty
        // text by it (its text columns are NOT NULL with '' defaults). A
        // NULL is asked for with QVariant().
        if (v.metaType().id() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
            query_.bindValue(i, QStringLiteral(""));
        else if (v.metaType() == QMetaType::fromType<decimal>())
            query_.bindValue(i, bind_value(v.value<decimal>(), conn_.kind()));
        else
            query_.bindValue(i, v);
    }
    if (!query_.exec())
        conn_.fail(query_.lastError(), sql_);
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

void statement::each_row(const QVariantList& params, const std::function<void(const QVariantList&)>& take) {
    run(params);
    row_set::reader rows(query_);
    while (rows.next())
        take(rows.row());
    query_.finish();
}

}  // namespace db
