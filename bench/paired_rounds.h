#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The times of a measured path and of its baseline taken in turn, a pair a
// round, so that both meet the same load of the machine; reported as the
// median of each side and of the rounds' ratios (counters view_ms,
// query_ms, ratio).
class paired_rounds {
public:
    void add(double view_ms, double query_ms) {
        view_.push_back(view_ms);
        query_.push_back(query_ms);
        ratio_.push_back(view_ms / query_ms);
    }
    void report(benchmark::State& state) const {
        state.counters["view_ms"] = median_of(view_);
        state.counters["query_ms"] = median_of(query_);
        state.counters["ratio"] = median_of(ratio_);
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
