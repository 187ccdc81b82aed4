#pragma once

// The run of a benchmark program: what it keeps for the whole run, the
// table line of each pair it measured, and its exit status.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

// What the benchmarks keep for the whole run (a filled database, an open
// window), the last made first in the list's end.
inline std::vector<std::shared_ptr<void>>& kept_for_run() {
    static std::vector<std::shared_ptr<void>> kept;
    return kept;
}

// The program's one T, made on first use and kept until release_kept():
// windows, connections and the databases they read are taken down before
// the application object, which Qt needs to outlive them. What a T makes
// on its own first use (the database a window reads) is made first and so
// taken down after it.
template <class T>
T& kept() {
    static T* made = nullptr;
    if (!made) {
        T* object = new T();
        made = object;
        kept_for_run().push_back(std::shared_ptr<void>(object, [](void* p) {
            made = nullptr;
            delete static_cast<T*>(p);
        }));
    }
    return *made;
}

// Takes down what kept() made, the last made first.
inline void release_kept() {
    auto& kept = kept_for_run();
    while (!kept.empty())
        kept.pop_back();
}

// The console's report, which also notes whether a benchmark failed and,
// when TOLID_BENCH_TABLE names a file, appends to it a line for each pair
// (program, benchmark, the user's path and its baseline in milliseconds,
// the median ratio, the load average), tab-separated, for scripts/bench.
class pair_table_reporter : public benchmark::ConsoleReporter {
public:
    explicit pair_table_reporter(QString program)
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), program_(std::move(program)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            if (run.run_type == Run::RT_Iteration && run.counters.count("ratio"))
                append_line(run);
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    bool failed() const { return failed_; }

private:
    void append_line(const Run& run) const {
        const QString table = qEnvironmentVariable("TOLID_BENCH_TABLE");
        if (table.isEmpty())
            return;
        QFile out(table);
        if (!out.open(QIODevice::Append | QIODevice::Text))
            return;
        auto value = [&](const char* name) {
            const auto it = run.counters.find(name);
            return it == run.counters.end() ? QStringLiteral("-") : QString::number(it->second.value, 'f', 2);
        };
        out.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                      .arg(program_, name_of(run), value("view_ms"), value("query_ms"), value("ratio"), value("load"))
                      .toUtf8());
    }

    // The benchmark and its arguments, without the run's settings.
    static QString name_of(const Run& run) {
        QString name = QString::fromStdString(run.run_name.function_name);
        if (!run.run_name.args.empty())
            name += QLatin1Char('/') + QString::fromStdString(run.run_name.args);
        return name;
    }

    QString program_;
    bool failed_ = false;
};

// Runs the benchmarks the command line chose, then takes down what they
// kept: 0 when every one ran to its end, 1 when one failed. A statement that
// cannot run throws: what the benchmarks kept (their databases) is taken
// down all the same, and the program fails with the error's words.
inline int run_chosen_benchmarks(int& argc, char** argv) {
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    pair_table_reporter reporter(program);
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), e.what());
        release_kept();
        return 1;
    }
    benchmark::Shutdown();
    release_kept();
    return reporter.failed() ? 1 : 0;
}
