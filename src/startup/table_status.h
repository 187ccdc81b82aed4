#pragma once

#include <QString>

namespace db {
class connection;
}

namespace startup {

// Stamps the change time of a cached table for a company in tables_status,
// inserting its row when it has none. Runs on the caller's connection, so
// inside the caller's saving transaction. Every call leaves a stamp different
// from the one before, also for two changes within the same second, so that
// a cached list never misses a change; a failing statement raises the
// database error to the caller.
void update_tables_status(db::connection& conn, const QString& table_name, int company);

}  // namespace startup
