#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <vector>

// The median of a side's figures of the rounds (0 when none).
inline double median_of_rounds(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The rounds' longest stall (stall_ms) and their median (stall_median_ms);
// false when no round ran.
inline bool report_stalls(benchmark::State& state, const std::vector<double>& stalls) {
    if (stalls.empty())
        return false;
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["stall_median_ms"] = median_of_rounds(stalls);
    return true;
}

// The longest the window thread went without answering while a path ran:
// a timer of one millisecond (or `interval_ms`) notes the largest gap
// between its runs. Made before the path starts; whatever the path does on
// the window thread without returning to the event loop shows as one gap.
class stall_meter {
public:
    explicit stall_meter(int interval_ms = 1) {
        clock_.start();
        last_ = 0;
        tick_.setInterval(interval_ms);
        QObject::connect(&tick_, &QTimer::timeout, [this] { note(); });
        tick_.start();
    }
    // Runs the event loop until `done` holds (or `limit_ms` passed); false
    // when the limit came first.
    bool run_until(const std::function<bool()>& done, int limit_ms = 600000) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > limit_ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        }
        return true;
    }
    // The largest gap so far, the gap from the last run to now included.
    double longest_ms() {
        note();
        return double(longest_) / 1e6;
    }

private:
    void note() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
