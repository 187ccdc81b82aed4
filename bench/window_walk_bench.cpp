// Every registered window, child and modal, opened through the program's
// own opener inside the logged-in main window over the large company (see
// large_company.h; TOLID_BENCH_ROWS scales it), on the embedded database (or
// the server named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). An opening's stall is the longest gap of a 10 ms timer
// on the window thread from the call that opens the window until 300 ms of
// the event loop after it is shown (100 ms at a check's small size): what
// it reads at opening on the window thread and what it hands back from
// beside it.
//
// window_walk opens each window once (274 windows in five rounds would take
// most of an hour at full size) and prints every window over 100 ms, worst
// first, with the counts over 100, 500 and 1000 ms. worst_window/k then
// opens the walk's k-th worst window in rounds, in turn with a bare empty
// window opened into the same area: the bare side is the floor of the event
// loop an opening cannot go below.
#include "event_loop_stall.h"
#include "main_window_program.h"
#include "paired_rounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int tick_ms = 10;
// The event loop's run after a window is shown, in which what it reads
// beside the window comes back. At the small size of a check nothing comes
// back that late, and 282 windows of 300 ms would take most of its minute.
// A list read beside the window for a second or more comes back after it:
// TOLID_WALK_SETTLE_MS lengthens the run so that its arrival is measured too.
int settle_ms() {
    static const int ms = qEnvironmentVariableIsSet("TOLID_WALK_SETTLE_MS")
                              ? qEnvironmentVariableIntValue("TOLID_WALK_SETTLE_MS")
                              : bench_rows(100000) >= 10000 ? 300 : 100;
    return ms;
}

// Runs the event loop for `ms` milliseconds.
void run_for(stall_meter& meter, int ms) {
    QElapsedTimer since;
    since.start();
    meter.run_until([&] { return since.elapsed() >= ms; });
}

// The program over the large company, logged in as its one user, the main
// window shown; modal forms run in place of their own loop and are closed
// after their settle, every notice and question at once.
struct logged_in_program {
    // The modal form being walked, and the meter of its opening.
    QString walked;
    stall_meter* meter = nullptr;
    main_window_program program{[this](QWidget* w) {
        if (meter && w->objectName() == walked)
            run_for(*meter, settle_ms());
        else
            QApplication::processEvents();
    }};
    db::connection_settings& settings = program.settings;
    std::unique_ptr<main_window::main_tolid>& window = program.window;

    logged_in_program() {
        const QString year = main_window_program::own_year();
        program.make_year(year, large_company_sizes::of(bench_rows(100000)));
        program.log_in(year);
    }

    // Opens `form` through the program's opener, lets the event loop run
    // its settle after the window is shown, closes it: the opening's
    // longest stall in ms (-1 when the form did not open).
    double open_and_close(const QString& form) {
        stall_meter m(tick_ms);
        walked = form;
        meter = &m;
        const std::optional<startup::form_kind> kind = startup::kind_of(form);
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (kind == startup::form_kind::child && shown)
            run_for(m, settle_ms());
        const double stall = m.longest_ms();
        meter = nullptr;
        walked.clear();
        if (shown)
            startup::unload_form(shown);
        settle();
        if (kind == startup::form_kind::child && !shown)
            return -1;
        return stall;
    }

    // A bare empty window opened into the same area, its settle and its
    // closing, as open_and_close times a registered window.
    double open_bare() {
        stall_meter m(tick_ms);
        auto* bare = new QWidget;
        bare->setObjectName(QStringLiteral("bare_window"));
        QMdiSubWindow* sub = startup::mdi_area()->addSubWindow(bare);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        run_for(m, settle_ms());
        const double stall = m.longest_ms();
        sub->close();
        settle();
        return stall;
    }
};

struct opening {
    QString form;
    double stall_ms;
};

// The walk over every registered window, once, its openings worst first.
struct walk {
    std::vector<opening> openings;
    int registered = 0;
    bool walked = false;

    void run(logged_in_program& program) {
        if (walked)
            return;
        walked = true;
        // TOLID_WALK_FORMS (names, comma-separated) walks only those, to look
        // at a few windows closely.
        const QStringList only = qEnvironmentVariable("TOLID_WALK_FORMS").split(u',', Qt::SkipEmptyParts);
        for (const startup::form_kind kind : {startup::form_kind::child, startup::form_kind::modal})
            for (const QString& form : startup::registered_forms(kind)) {
                if (!only.isEmpty() && !only.contains(form))
                    continue;
                ++registered;
                const double stall = program.open_and_close(form);
                std::fprintf(stderr, "%-36s %9.1f ms\n", qPrintable(form), stall);
                if (stall >= 0)
                    openings.push_back({form, stall});
            }
        std::sort(openings.begin(), openings.end(),
                  [](const opening& a, const opening& b) { return a.stall_ms > b.stall_ms; });
    }
    int over(double ms) const {
        return int(std::count_if(openings.begin(), openings.end(), [ms](const opening& o) { return o.stall_ms > ms; }));
    }
};

logged_in_program& program() { return kept<logged_in_program>(); }

walk& walked(benchmark::State& state) {
    logged_in_program& p = program();
    walk& w = kept<walk>();
    if (!p.window) {
        state.SkipWithError("the login did not reach the main window");
        return w;
    }
    w.run(p);
    return w;
}

void window_walk(benchmark::State& state) {
    for (auto _ : state) {
        walk& w = walked(state);
        if (!program().window)
            return;
        if (!passed(state, !w.openings.empty(), "no window opened"))
            return;
    }
    const walk& w = kept<walk>();
    const char* backend = program().settings.kind == db::backend::postgres ? "postgres" : "sqlite";
    std::printf("\nWindows over 100 ms at opening (%s, %d rows; %zu of %d registered windows opened):\n", backend,
                bench_rows(100000), w.openings.size(), w.registered);
    for (const opening& o : w.openings)
        if (o.stall_ms > 100)
            std::printf("  %-36s %9.1f ms\n", qPrintable(o.form), o.stall_ms);
    std::printf("over 100 ms: %d, over 500 ms: %d, over 1000 ms: %d\n\n", w.over(100), w.over(500), w.over(1000));
    std::fflush(stdout);
    state.counters["windows"] = double(w.openings.size());
    state.counters["over_100"] = w.over(100);
    state.counters["over_500"] = w.over(500);
    state.counters["over_1000"] = w.over(1000);
    state.counters["worst_ms"] = w.openings.front().stall_ms;
}
BENCHMARK(window_walk)->Unit(benchmark::kMillisecond)->Iterations(1);

// The walk's k-th worst window against the bare window, in turn: the
// medians of the openings' stalls (view_ms against query_ms).
void worst_window(benchmark::State& state) {
    walk& w = walked(state);
    if (!program().window)
        return;
    const auto k = std::size_t(state.range(0));
    if (k >= w.openings.size()) {
        state.SkipWithError("fewer windows opened");
        return;
    }
    const QString form = w.openings[k].form;
    state.SetLabel(form.toStdString());
    alternate(
        state,
        [&](lap& t) {
            t.take(program().open_and_close(form));
            return true;
        },
        [&](lap& t) {
            t.take(program().open_bare());
            return true;
        });
}
BENCHMARK(worst_window)->DenseRange(0, 4)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
