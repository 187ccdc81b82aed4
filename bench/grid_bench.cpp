// Filling the platform grid with rows of six columns and drawing its first
// page, in turn with a bare QTableView over a QAbstractTableModel of the same
// rows; at 10,000, 100,000 and 1,000,000 rows (TOLID_BENCH_ROWS, ten and a
// hundred times as many), so that the ratios show whether the grid grows
// linearly. The rows are made once; each round fills a fresh window from them.
#include "platform/ui/grid/item_grid.h"
#include "bare_table.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "process_memory.h"
#include "widget_bench_main.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int column_count = 6;

const std::vector<QStringList>& sample_rows(int count) {
    static std::vector<QStringList> rows;
    if (static_cast<int>(rows.size()) != count) {
        rows.clear();
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r)
            rows.push_back({QString::number(100000 + r), QStringLiteral("قطعه %1").arg(r), QStringLiteral("عدد"),
                            QString::number(r % 977), QStringLiteral("%1.%2").arg(r % 5000).arg(r % 100),
                            QStringLiteral("1403/01/%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

void six_column_list(ui::item_grid& grid) {
    std::vector<ui::grid_column> columns;
    for (int c = 0; c < column_count; ++c)
        columns.push_back({QStringLiteral("c%1").arg(c), QStringLiteral("ستون %1").arg(c)});
    grid.set_columns(columns);
    grid.set_view_only();
}

// The grid filled with every row at once, in turn with the bare view; each
// timed from the fill to its first page drawn, and its window taken down.
// A long fill is packed beside the window once shown: the grid's window
// waits for that untimed, answering its event loop meanwhile (packed_ms:
// from the fill to every row packed; stall_ms: the longest the window
// thread did not answer, the fill itself included, bare_stall_ms the bare
// view's; packing_stall_ms: the longest after the first page was drawn).
// The two sides do not do the same work before their first page, and the
// bare view is the slower: the grid draws its first page while the rest is
// still packed beside the window, where the bare model takes every row
// before it is shown, and the grid paints its plain cells by a cheaper way
// than Qt's default item delegate, which is as fast as the bare view can
// paint. The timed figure is the press to the first page; packed_ms is the
// grid's whole fill, to be read against the bare view's time; fill_peak_mib
// the most the filled window held beyond what stood before it (the highest
// of the rounds), its rows packed.
void item_grid_fill(benchmark::State& state) {
    const auto& rows = sample_rows(static_cast<int>(state.range(0)));
    std::vector<double> stalls, bare_stalls, packing_stalls, packed;
    double fill_peak = 0;
    alternate(
        state,
        [&](lap& t) {
            at_rest();
            const double resident = status_mib("VmRSS:");
            stall_meter meter;
            QElapsedTimer clock;
            t.restart();
            clock.start();
            auto grid = std::make_unique<ui::item_grid>();
            six_column_list(*grid);
            grid->set_rows(rows);
            if (!show_first_page(*grid))
                return passed(state, false, "the grid's rows were never painted");
            const double shown_ms = double(clock.nsecsElapsed()) / 1e6;
            stall_meter after_paint;
            if (!meter.run_until([&] { return grid->rows_model()->rows_packed(); }))
                return passed(state, false, "the rows were never packed");
            packed.push_back(double(clock.nsecsElapsed()) / 1e6);
            packing_stalls.push_back(after_paint.longest_ms());
            stalls.push_back(meter.longest_ms());
            fill_peak = std::max(fill_peak, status_mib("VmHWM:") - resident);
            if (grid->cell(static_cast<int>(rows.size()) - 1, 5) != rows.back().at(5))
                return passed(state, false, "the last row lost its texts");
            clock.restart();
            grid.reset();
            t.take(shown_ms + double(clock.nsecsElapsed()) / 1e6);
            return true;
        },
        [&] {
            stall_meter meter;
            const bool ok = bare_table_view(rows);
            bare_stalls.push_back(meter.longest_ms());
            return ok;
        });
    state.counters["packed_ms"] = median_of_rounds(packed);
    state.counters["stall_ms"] = median_of_rounds(stalls);
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
    state.counters["packing_stall_ms"] = packing_stalls.empty() ? 0 : *std::max_element(packing_stalls.begin(), packing_stalls.end());
    state.counters["fill_peak_mib"] = fill_peak;
}
BENCHMARK(item_grid_fill)->Arg(bench_rows(10000))->Arg(10 * bench_rows(10000))->Arg(100 * bench_rows(10000))->Apply(in_rounds<7>);

// A window that appends its rows one by one (the report forms do) must also
// grow linearly: in turn with a bare model that takes the same rows one by
// one into its view, at 10,000 and 1,000,000 rows.
void item_grid_append(benchmark::State& state) {
    const auto& rows = sample_rows(static_cast<int>(state.range(0)));
    alternate(
        state,
        [&] {
            ui::item_grid grid;
            six_column_list(grid);
            for (const QStringList& r : rows)
                grid.append_row(r);
            return show_first_page(grid);
        },
        [&] { return bare_table_view_appended(rows); });
}
BENCHMARK(item_grid_append)->Arg(bench_rows(10000))->Arg(100 * bench_rows(10000))->Apply(in_rounds<7>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
