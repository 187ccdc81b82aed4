#pragma once

#include "bench_run.h"
#include "bench_settings.h"
#include "held_years.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// A database of a benchmark's own: a file in a new folder, or a database of
// this name and the process's number on the server, with the run's mark
// (what runs that ended left on the server goes first), dropped again at
// the end.
struct throwaway_database {
    QTemporaryDir dir;
    std::unique_ptr<db::connection> conn;
    QString name;

    explicit throwaway_database(const QString& database_name) : name(run_database_name(database_name)) {
        conn = std::make_unique<db::connection>(bench_settings(dir.path()), name);
        held_years::open_own_database(*conn, name);
    }
    ~throwaway_database() {
        conn->close();
        if (conn->kind() == db::backend::postgres)
            conn->drop_database(name);
    }
};

// The server's statistics and visibility map as its autovacuum leaves them
// soon after a load, so that its plans, and its own vacuum, do not depend on
// when the timings start.
inline void settle_after_load(db::connection& conn) {
    if (conn.kind() == db::backend::postgres)
        conn.exec_direct(QStringLiteral("VACUUM ANALYZE"));
}

// Reads a run query to its end, every value of every row taken, as a bare
// Qt loop does: its number of rows.
inline int read_to_end(QSqlQuery& q) {
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// Every row of a query's result as texts, as a bare grid would show them.
inline std::vector<QStringList> texts_to_end(QSqlQuery& q) {
    const int columns = q.record().count();
    std::vector<QStringList> rows;
    while (q.next()) {
        QStringList texts;
        texts.reserve(columns);
        for (int c = 0; c < columns; ++c)
            texts << q.value(c).toString();
        rows.push_back(std::move(texts));
    }
    return rows;
}

// The main of a benchmark without windows: one application, then the
// benchmarks the command line chose.
inline int run_benchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return run_chosen_benchmarks(argc, argv);
}
