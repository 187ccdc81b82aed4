#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/exact_functions.h"

#include <QRegularExpression>
#include <limits>
#include <sqlite3.h>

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

// A statement that takes a table's columns by "*" (SELECT *, t.*, RETURNING
// *) has the columns the table has when it runs.
bool takes_all_columns(const QString& sql) {
    if (!sql.contains(u'*'))
        return false;
    static const QRegularExpression star(QStringLiteral("(?:^|[\\s,.])\\*\\s*(?:,|$|FROM\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return star.match(sql).hasMatch();
}

// The embedded database plans a statement on the connection's own copy of
// the tables, which it brings up to date only when a statement runs. After
// another connection changed a table's columns, a statement taking them by
// "*" is planned by the old ones and planned again as it runs; Qt's driver
// has by then made the row by the old count and writes the new columns past
// its end. A trivial read first brings the copy up to date.
void refresh_tables(sqlite3* handle) {
    if (handle)
        sqlite3_exec(handle, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
}

}  // namespace

statement::statement(connection& conn, const QString& sql)
    : conn_(conn), sql_(sql), whole_rows_(conn.kind() == backend::sqlite && takes_all_columns(sql)) {
    // On the server a statement that gives back rows is read through libpq
    // (see connection::read_on_server): the driver prepares it at its first
    // run through the driver, if it ever has one. Any other is prepared now,
    // so that a write the server refuses (a column the table lacks) fails
    // here, before any row is there to write.
    const bool read = sort_of(sql) == statement_sort::rows && !writes_without_rows(sql);
    if (conn.kind() != backend::postgres || !read)
        prepare();
}

void statement::prepare() {
    query_ = QSqlQuery(conn_.live_handle());
    ran_ = false;
    prepared_ = true;
    if (whole_rows_)
        refresh_tables(conn_.embedded_handle());
    session_ = conn_.session();
    wide_ = conn_.kind() == backend::sqlite ? wide_results_of(conn_.embedded_handle()) : nullptr;
    query_.setForwardOnly(true);
    // numeric comes back as its decimal text, never through a double.
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query_.prepare(sql_))
        conn_.fail(query_.lastError(), sql_);
}

void statement::run(const QVariantList& params) {
    conn_.send_waiting();
    conn_.check_interrupted();
    // A reconnect made a new session: the statement is prepared on it again.
    if (!prepared_ || conn_.lost() || session_ != conn_.session()) {
        conn_.ensure_live();
        prepare();
    } else if (whole_rows_ && ran_) {
        // Planned afresh on the tables as they are now (see refresh_tables).
        prepare();
    }
    bind(params);
    ran_ = true;
    // The results a run of the embedded database keeps are the ones after
    // this count (the driver already steps to the first row in exec).
    wide_since_ = wide_ ? wide_->kept() : 0;
    if (query_.exec())
        return;
    // The server refuses a plan that another workstation's change of the
    // table's columns made stale, before anything ran. Outside a transaction,
    // which that refusal would have aborted, it is planned again and run once
    // more.
    if (conn_.kind() == backend::postgres && conn_.transaction_depth() == 0 &&
        stale_plan(make_error(query_.lastError(), QString()))) {
        prepare();
        bind(params);
        ran_ = true;
        if (query_.exec())
            return;
    }
    conn_.fail(query_.lastError(), sql_);
}

void statement::bind(const QVariantList& params) {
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
}

int statement::exec(const QVariantList& params) {
    run(params);
    const int affected = query_.numRowsAffected();
    query_.finish();
    return affected;
}

row_set statement::fetch(const QVariantList& params) {
    if (conn_.reads_on_server(sql_, params))
        return conn_.query(sql_, params);
    run(params);
    row_set rows = row_set::from(query_, wide_since_);
    query_.finish();
    return rows;
}

void statement::each_row(const QVariantList& params, const std::function<void(const QVariantList&)>& take,
                         QStringList* columns) {
    if (conn_.reads_on_server(sql_, params)) {
        conn_.each_server_row(sql_, params, take, columns);
        return;
    }
    run(params);
    row_set::reader rows(query_, wide_since_);
    if (columns)
        *columns = rows.columns();
    while (rows.next())
        take(rows.row());
    query_.finish();
}

void statement::each_row_in_place(const QVariantList& params, const std::function<void(const row_view&)>& take,
                                  QStringList* columns) {
    if (conn_.reads_on_server(sql_, params)) {
        conn_.each_row_in_place(sql_, params, take, columns);
        return;
    }
    run(params);
    row_set::reader rows(query_, wide_since_);
    if (columns)
        *columns = rows.columns();
    while (rows.next_in_place())
        take(rows.view());
    query_.finish();
}

}  // namespace db
