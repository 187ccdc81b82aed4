#pragma once

// The user's path against its baseline, both in one process and in turn, a
// pair a round, so that both meet the same load of the machine; reported as
// the median of each side and of the rounds' ratios (counters view_ms,
// query_ms, ratio) with the machine's load average at the end (load):
//
//     void opening(benchmark::State& state) {
//         alternate(state, [&](lap& t) { auto w = open(); t.stop(); return close(w); },
//                   [&] { return run_query(state); });
//     }
//     BENCHMARK(opening)->Apply(in_rounds<20>);
//
// A side returns false once it failed the benchmark (SkipWithError); it may
// stop its lap early, so that what it does after (checks, closing a
// window) is not timed, or restart it after an untimed preparation.

#include "bench_sizes.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <type_traits>
#include <vector>

class paired_rounds {
public:
    void add(double view_ms, double query_ms) {
        view_.push_back(view_ms);
        query_.push_back(query_ms);
        ratio_.push_back(view_ms / std::max(query_ms, 1e-6));
    }
    void report(benchmark::State& state) const {
        state.counters["view_ms"] = median_of(view_);
        state.counters["query_ms"] = median_of(query_);
        state.counters["ratio"] = median_of(ratio_);
        state.counters["load"] = load_average();
    }

    // The machine's load average over the last minute (0 where unknown).
    static double load_average() {
        QFile f(QStringLiteral("/proc/loadavg"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return f.readLine().split(' ').value(0).toDouble();
    }

private:
    static double median_of(std::vector<double> v) {
        if (v.empty())
            return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> view_, query_, ratio_;
};

// The time of one side of a round, from its start to stop() or to the
// side's return.
class lap {
public:
    lap() { timer_.start(); }
    // What follows is not timed.
    void stop() {
        if (ms_ < 0)
            ms_ = elapsed();
    }
    // What came before was preparation: the time starts now.
    void restart() {
        timer_.restart();
        ms_ = -1;
    }
    // A time the side measured itself (from a press to a paint the side saw).
    void take(double ms) { ms_ = ms; }
    double ms() const { return ms_ >= 0 ? ms_ : elapsed(); }

private:
    double elapsed() const { return double(timer_.nsecsElapsed()) / 1e6; }
    QElapsedTimer timer_;
    double ms_ = -1;
};

// `ok`, the benchmark failed with `fault` when not.
inline bool passed(benchmark::State& state, bool ok, const char* fault) {
    if (!ok)
        state.SkipWithError(fault);
    return ok;
}

// Runs one side, its time into `ms`; false once it failed.
template <class Side>
bool run_side(Side& side, double& ms) {
    lap t;
    bool ok = false;
    if constexpr (std::is_invocable_v<Side&, lap&>)
        ok = side(t);
    else
        ok = side();
    t.stop();
    ms = t.ms();
    return ok;
}

// The user's path and its baseline in turn, one pair an iteration of
// `state`, the side that goes first changing every round so that neither
// always meets what the other left behind (caches, the server's buffers).
// The iteration's time is the path's (register with in_rounds).
template <class Path, class Baseline>
void alternate(benchmark::State& state, Path path, Baseline baseline) {
    paired_rounds rounds;
    bool path_first = true;
    for (auto _ : state) {
        double path_ms = 0, baseline_ms = 0;
        const bool ok = path_first ? run_side(path, path_ms) && run_side(baseline, baseline_ms)
                                   : run_side(baseline, baseline_ms) && run_side(path, path_ms);
        if (!ok)
            return;
        state.SetIterationTime(path_ms / 1e3);
        rounds.add(path_ms, baseline_ms);
        path_first = !path_first;
    }
    rounds.report(state);
}

// The registration of a paired benchmark: `rounds` pairs (TOLID_BENCH_ROUNDS
// instead when set), in milliseconds, timed by the path's laps.
template <int rounds>
void in_rounds(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench_rounds(rounds));
}
