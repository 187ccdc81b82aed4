#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace administration {

// The year databases of the installation: "account" and four digits.
QStringList year_databases(const db::connection_settings& settings);

struct upgrade_result {
    QString database;
    bool ok = false;
    QString message;  // the error notice when it failed
};

// Runs the schema set-up on each named year database, one connection each,
// leaving the shared connection as it is. A failure of one does not stop the
// others.
std::vector<upgrade_result> upgrade_year_databases(const db::connection_settings& settings, const QStringList& names);

// What the replication monitor shows: the publications of the database and
// the replication slots and connected subscribers of the server.
struct replication_status {
    QStringList publications;
    std::vector<QStringList> slots;        // slot_name, plugin, active, restart_lsn
    std::vector<QStringList> subscribers;  // application_name, client_addr, state, sent_lsn, replay_lsn
    QStringList notes;                     // why the set-up left a publication alone
};
replication_status read_replication_status(db::connection& conn);

}  // namespace administration
