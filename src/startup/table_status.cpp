#include "startup/table_status.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "startup/table_helpers.h"

namespace startup {

namespace {

// The stamps of one second are told apart by a running number after "#".
QString next_stamp(const QString& now, const QString& previous) {
    const QString second = now.trimmed();
    if (!previous.startsWith(second))
        return now;
    const int hash = previous.lastIndexOf(QLatin1Char('#'));
    const int seen = hash < 0 ? 0 : previous.mid(hash + 1).toInt();
    return second + QStringLiteral(" #") + QString::number(seen + 1);
}

}  // namespace

void update_tables_status(db::connection& conn, const QString& table_name, int company) {
    const QString stamp = next_stamp(calendar::server_date_time(conn), table_change_time(conn, table_name, company));
    const int changed = conn.exec(QStringLiteral("UPDATE tables_status SET date_time = ? WHERE ") +
                                      conn.sql().ci_equal(QStringLiteral("table_name"), QStringLiteral("?")) +
                                      QStringLiteral(" AND company = ?"),
                                  {stamp, table_name, company});
    // A first stamp: two workstations may both find no row, so the insert
    // takes the other's row over rather than failing on the unique key.
    if (changed == 0)
        conn.exec(conn.sql().upsert_sql(QStringLiteral("tables_status"), {QStringLiteral("table_name"), QStringLiteral("company")},
                                        {QStringLiteral("table_name"), QStringLiteral("date_time"), QStringLiteral("company")}),
                  {table_name, stamp, company});
}

}  // namespace startup
