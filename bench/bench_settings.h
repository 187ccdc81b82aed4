#pragma once

#include "bench_sizes.h"
#include "platform/db/connection.h"

#include <QCoreApplication>

// The back end a benchmark runs on, as the tests name it: TOLID_TEST_DB
// (sqlite by default; postgres with TOLID_TEST_PGHOST, TOLID_TEST_PGPORT and
// TOLID_TEST_PGUSER, TOLID_TEST_PGPASSWORD). SQLite's year databases go into
// `folder`.
inline db::connection_settings bench_settings(const QString& folder) {
    db::connection_settings s;
    s.data_folder = folder;
    if (qEnvironmentVariable("TOLID_TEST_DB") == QStringLiteral("postgres")) {
        s.kind = db::backend::postgres;
        s.host = qEnvironmentVariable("TOLID_TEST_PGHOST", QStringLiteral("localhost"));
        s.port = qEnvironmentVariableIntValue("TOLID_TEST_PGPORT");
        s.user = qEnvironmentVariable("TOLID_TEST_PGUSER", QStringLiteral("postgres"));
        s.password = qEnvironmentVariable("TOLID_TEST_PGPASSWORD");
    }
    return s;
}

// The name of a benchmark's own database: `base` and the process's number,
// so that two runs on one server (two checks at once) never share one.
inline QString run_database_name(const QString& base) {
    return base + QStringLiteral("_") + QString::number(QCoreApplication::applicationPid());
}
