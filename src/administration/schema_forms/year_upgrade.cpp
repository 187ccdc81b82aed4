#include "administration/schema_forms/year_upgrade.h"

#include "platform/db/db_error.h"
#include "schema/ensure_schema.h"
#include "schema/entry_points.h"
#include "startup/error_report.h"

#include <QRegularExpression>

namespace administration {

QStringList year_databases(const db::connection_settings& settings) {
    static const QRegularExpression year_name(QStringLiteral("^account\\d{4}$"));
    db::connection admin(settings, QStringLiteral("years"));
    QStringList result;
    for (const QString& name : admin.list_databases(QStringLiteral("account")))
        if (year_name.match(name).hasMatch())
            result << name;
    return result;
}

std::vector<upgrade_result> upgrade_year_databases(const db::connection_settings& settings, const QStringList& names) {
    std::vector<upgrade_result> results;
    for (const QString& name : names) {
        upgrade_result r;
        r.database = name;
        try {
            db::connection conn(settings, QStringLiteral("upgrade"));
            conn.open_database(name, false);
            schema::run_schema_setup(conn);
            r.ok = true;
        } catch (const db::db_exception& e) {
            r.message = startup::report_error(e.error());
        }
        results.push_back(r);
    }
    return results;
}

replication_status read_replication_status(db::connection& conn) {
    replication_status s;
    if (conn.kind() != db::backend::postgres)
        return s;
    for (const auto& r : conn.query(QStringLiteral("SELECT pubname FROM pg_publication ORDER BY pubname")).rows())
        s.publications << r.at(0).toString();
    for (const auto& r : conn.query(QStringLiteral(
                                        "SELECT slot_name, coalesce(plugin, ''), active::text, coalesce(restart_lsn::text, '') "
                                        "FROM pg_replication_slots ORDER BY slot_name"))
                             .rows())
        s.slots.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    for (const auto& r : conn.query(QStringLiteral(
                                        "SELECT application_name, coalesce(host(client_addr), ''), coalesce(state, ''), "
                                        "coalesce(sent_lsn::text, ''), coalesce(replay_lsn::text, '') "
                                        "FROM pg_stat_replication ORDER BY application_name"))
                             .rows())
        s.subscribers.push_back(
            {r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), r.at(4).toString()});
    s.notes = schema::replication_notes();
    return s;
}

}  // namespace administration
