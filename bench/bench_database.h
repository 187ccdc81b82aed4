#pragma once

#include "bench_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

// A database of a benchmark's own: a file in a new folder, or a database of
// this name on the server (one left by a broken run is dropped first),
// dropped again at the end.
struct throwaway_database {
    QTemporaryDir dir;
    std::unique_ptr<db::connection> conn;
    QString name;

    explicit throwaway_database(const QString& database_name) : name(database_name) {
        conn = std::make_unique<db::connection>(bench_settings(dir.path()), name);
        if (conn->kind() == db::backend::postgres && conn->database_exists(name))
            conn->drop_database(name);
        conn->open_database(name);
    }
    ~throwaway_database() {
        conn->close();
        if (conn->kind() == db::backend::postgres)
            conn->drop_database(name);
    }
};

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

// The main of a benchmark without windows: one application, then the
// benchmarks the command line chose.
inline int run_benchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The shortest of three runs of `run`, in milliseconds: the figure the
// benchmarks that time one window's work against its bare query print.
template <class F>
qint64 best_of_three(F&& run) {
    qint64 best = -1;
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer timer;
        timer.start();
        run();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

