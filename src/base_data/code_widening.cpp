/*
 * Widens a company's three-character codes to five by putting "00" in front, in a master table and
 * in the tables that refer to it, and tells how wide the codes currently are. The database
 * catalogue, not a fixed list, decides which tables are touched; each candidate is filtered and
 * then updated by the same kind of statement. All updates and the master's stamp share one
 * transaction.
 */
#include "base_data/code_widening.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"
#include "startup/table_status.h"

#include <set>

namespace base_data {
namespace {

// The tables (lower case) whose reference column holds text: a numeric
// column keeps its values, since a padded code is no number.
std::set<QString> text_columns(db::connection& conn, const QString& column) {
    // Each backend has its own catalogue, but both queries take the column name as their one
    // parameter and answer lower-cased table names, which the caller matches in lower case.
    const QString sql =
        conn.kind() == db::backend::postgres
            ? QStringLiteral("SELECT lower(table_name) FROM information_schema.columns WHERE table_schema = "
                             "current_schema() AND lower(column_name) = lower(?) AND data_type IN "
                             "('character varying', 'character', 'text')")
            : QStringLiteral("SELECT lower(m.name) FROM sqlite_master m, pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.name = ? COLLATE NOCASE AND (upper(p.type) LIKE "
                             "'%CHAR%' OR upper(p.type) LIKE '%TEXT%' OR upper(p.type) LIKE '%CLOB%')");
    std::set<QString> out;
    for (const QVariantList& r : conn.query(sql, {column}).rows())
        out.insert(r.value(0).toString());
    return out;
}

// The length condition makes a second run harmless: "012" becomes "00012", which no longer has
// three characters and is not matched again. The company is left as the statement's one parameter.
QString widen_statement(const db::dialect& sql, const QString& table, const QString& column) {
    const QString c = db::identifier(column);
    return QStringLiteral("UPDATE ") + db::identifier(table) + QStringLiteral(" SET ") + c + QStringLiteral(" = ") +
           sql.concat({QStringLiteral("'00'"), c}) + QStringLiteral(" WHERE company = ? AND length(") + c +
           QStringLiteral(") = 3");
}

}  // namespace

const QStringList& widening_excluded() {
    // Entries must be in upper case, since the caller compares them with the upper-cased table
    // name.
    static const QStringList names{QStringLiteral("REQ_MASHIN"), QStringLiteral("PERSON_REQ_VAJH_PRINT"),
                                   QStringLiteral("PERSON_LOGIN")};
    return names;
}

QStringList widen_codes(db::connection& conn, const widened_code& what, int company) {
    const db::dialect& sql = conn.sql();
    QStringList changed;
    // Opened before the catalogue is read, so the choice of tables and their updates belong to the
    // same transaction.
    db::transaction t(conn, db::transaction::write_lock);
    const auto catalogue = sql.all_columns(conn);
    const std::set<QString> text = text_columns(conn, what.reference_column);
    for (const QString& table : sql.tables_with_column(conn, what.reference_column)) {
        // The master is passed over here because its code column gets its own statement after the
        // loop, even if it also has the reference column.
        if (widening_excluded().contains(table.toUpper()) || !db::is_plain_name(table) ||
            table.compare(what.master, Qt::CaseInsensitive) == 0 || !text.count(table.toLower()))
            continue;
        const auto columns_of = catalogue.find(table.toLower());
        if (columns_of == catalogue.end() || !columns_of->second.count(QStringLiteral("company")))
            continue;
        conn.exec(widen_statement(sql, table, what.reference_column), {company});
        // A table is listed once its statement has run, even if no row matched; the master is not
        // in the list.
        changed << table;
    }
    conn.exec(widen_statement(sql, what.master, what.code_column), {company});
    // Stamped before the commit, so the stamp and the new codes take effect together.
    startup::update_tables_status(conn, what.master, company);
    t.commit();
    return changed;
}

int code_width(db::connection& conn, const widened_code& what, int company) {
    const QVariant highest = conn.scalar(QStringLiteral("SELECT MAX(") + conn.sql().code(what.code_column) +
                                             QStringLiteral(") FROM ") + db::identifier(what.master) +
                                             QStringLiteral(" WHERE company = ?"),
                                         {company});
    // MAX over no rows is null, so a company without codes starts at three digits.
    if (highest.isNull())
        return 3;
    // A highest code of "107" gives 3 and "00107" gives 5; any other length also counts as 5.
    return highest.toString().trimmed().size() == 3 ? 3 : 5;
}

}  // namespace base_data
