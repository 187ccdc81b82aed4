/*
 * Gives the start-up and saving code its shared database routines: change times of cached lists,
 * column lists, and rows for the save histories and action logs. The writers take user and company
 * from login_state() and the time from the server, so the login has to be complete before they
 * run. They use the caller's connection and start no transaction of their own.
 */
#include "startup/table_helpers.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"

#include <algorithm>

namespace startup {

QString table_change_time(db::connection& conn, const QString& table_name, int company) {
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT date_time FROM tables_status WHERE ") +
                       conn.sql().ci_equal(QStringLiteral("table_name"), QStringLiteral("?")) +
                       QStringLiteral(" AND company = ?"),
                   {table_name, company});
    // update_tables_status relies on the empty text for a missing row: it matches no current
    // second, so the first stamp is the plain server time.
    if (rows.record_count() == 0)
        return {};
    return rows.rows().front().at(0).toString();
}

QString table_columns(db::connection& conn, const QString& table_name) {
    QStringList names = conn.sql().columns_of(conn, table_name);
    // Sorting makes the text independent of the order in which the table's columns were created.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names.join(QLatin1Char(','));
}

QString save_history_table(int kind) {
    // Kinds 11 and 12 lie between the ranges and get the empty name, as does anything below 6 or
    // above 23.
    if (kind >= 6 && kind <= 10)
        return QStringLiteral("stock_sanad_save");
    if (kind == 13 || kind == 14)
        return QStringLiteral("file_sanad_save");
    if (kind >= 15 && kind <= 19)
        return QStringLiteral("kharid_sanad_save");
    if (kind >= 20 && kind <= 23)
        return QStringLiteral("forosh_sanad_save");
    return {};
}

void save_document_snapshot(db::connection& conn, qint64 document_number, int kind, const QString& action_word) {
    if (document_number == 0)
        return;
    const QString table = save_history_table(kind);
    // Raised before the INSERT is put together, which would otherwise have no table name.
    if (table.isEmpty())
        db::raise(QStringLiteral("kind"), QStringLiteral("startup::save_document_snapshot"),
                  QStringLiteral("no save history for document kind ") + QString::number(kind));
    const login_state_values& state = login_state();
    // A table name cannot be bound to "?", so it is joined into the text; it can only be one of
    // save_history_table's literals.
    conn.exec(QStringLiteral("INSERT INTO ") + table +
                  QStringLiteral(" (sanad, no_sanad, carbar, amal, datetime, company) VALUES (?, ?, ?, ?, ?, ?)"),
              {document_number, kind, state.active_user_name, action_word.trimmed(),
               calendar::server_date_time(conn).trimmed(), state.active_company});
}

void write_action_row(db::connection& conn, const QString& amal, const QString& attach, const QString& table) {
    // The name becomes part of the statement text, so this check has to stay ahead of the INSERT.
    if (!db::is_plain_name(table))
        db::raise(QStringLiteral("log"), QStringLiteral("startup::write_action_row"),
                  QStringLiteral("not a declared table: ") + table);
    const auto& s = login_state();
    conn.exec(QStringLiteral("INSERT INTO ") + table +
                  QStringLiteral(" (datetime, serial, name, amal, attach, company) VALUES (?, ?, ?, ?, ?, ?)"),
              {calendar::server_date_time(conn), s.user_serial, s.active_user_name, amal, attach, s.active_company});
}

}  // namespace startup
