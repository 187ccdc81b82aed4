// Every registered window, child and modal, opened through the program's
// own opener inside the logged-in main window over the large company (see
// large_company.h: its long formula, sewing lines and cartable's items;
// TOLID_BENCH_ROWS scales it), and again over ten times its cards (a
// million at full size), on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). An
// opening's stall is the longest gap of a 10 ms timer on the window thread
// from the call that opens the window until 2 s of the event loop after it
// is shown (one tick at a check's small size): what it reads at opening on
// the window thread and what it hands back from beside it, as a user sees
// it.
//
// window_walk/s opens each window twice over the company of s times the
// cards, its first opening and its next (274 windows in five rounds would
// take hours at full size), and prints every window over 100 ms at either,
// worst first, with the counts over 100, 500 and 1000 ms. worst_window/k
// then opens the last walk's k-th worst window in rounds, in turn with a
// bare empty window opened into the same area: the bare side is the floor
// of the event loop an opening cannot go below.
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
// beside the window comes back and goes in: 2 s, as long as a user looks at
// a window before working in it. At the small size of a check nothing comes
// back that late, and 282 windows opened four times for 2 s each would take
// most of an hour: one tick of the timer there. TOLID_WALK_SETTLE_MS sets
// another run.
int settle_ms() {
    static const int ms = qEnvironmentVariableIsSet("TOLID_WALK_SETTLE_MS")
                              ? qEnvironmentVariableIntValue("TOLID_WALK_SETTLE_MS")
                              : bench_rows(100000) >= 10000 ? 2000 : tick_ms;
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

    // The company of `card_scale` times the cards.
    explicit logged_in_program(int card_scale) {
        const QString year = main_window_program::own_year();
        program.make_year(year, large_company_sizes::of(bench_rows(100000), card_scale));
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
    double first_ms;  // the window's first opening in the program
    double next_ms;   // the one after it
    double worst_ms() const { return std::max(first_ms, next_ms); }
};

// The walk over every registered window, twice each, over the company of
// `card_scale` times the cards; its openings worst first.
struct walk {
    int card_scale = 0;
    std::unique_ptr<logged_in_program> program;
    std::vector<opening> openings;
    int registered = 0;

    void run() {
        // TOLID_WALK_FORMS (names, comma-separated) walks only those, to look
        // at a few windows closely.
        const QStringList only = qEnvironmentVariable("TOLID_WALK_FORMS").split(u',', Qt::SkipEmptyParts);
        for (const startup::form_kind kind : {startup::form_kind::child, startup::form_kind::modal})
            for (const QString& form : startup::registered_forms(kind)) {
                if (!only.isEmpty() && !only.contains(form))
                    continue;
                ++registered;
                const double first = program->open_and_close(form);
                const double next = first < 0 ? -1 : program->open_and_close(form);
                std::fprintf(stderr, "%-36s %9.1f ms %9.1f ms\n", qPrintable(form), first, next);
                if (first >= 0)
                    openings.push_back({form, first, next});
            }
        std::sort(openings.begin(), openings.end(),
                  [](const opening& a, const opening& b) { return a.worst_ms() > b.worst_ms(); });
    }
    int over(double ms) const {
        return int(std::count_if(openings.begin(), openings.end(), [ms](const opening& o) { return o.worst_ms() > ms; }));
    }
};

// The last walk; a walk over another company takes the program of the one
// before down first (one main window at a time).
walk& last_walk() { return kept<walk>(); }

// The walk over the company of `card_scale` times the cards, walked once.
walk& walked(benchmark::State& state, int card_scale) {
    walk& w = last_walk();
    if (w.card_scale != card_scale) {
        w = walk{};
        w.card_scale = card_scale;
        w.program = std::make_unique<logged_in_program>(card_scale);
        if (!w.program->window) {
            state.SkipWithError("the login did not reach the main window");
            return w;
        }
        w.run();
    }
    return w;
}

void window_walk(benchmark::State& state) {
    const int card_scale = int(state.range(0));
    for (auto _ : state) {
        walk& w = walked(state, card_scale);
        if (!w.program->window)
            return;
        if (!passed(state, !w.openings.empty(), "no window opened"))
            return;
    }
    const walk& w = last_walk();
    const char* backend = w.program->settings.kind == db::backend::postgres ? "postgres" : "sqlite";
    const large_company_sizes n = large_company_sizes::of(bench_rows(100000), card_scale);
    std::printf("\nWindows over 100 ms at their first or next opening (%s, %d rows, %d cards, %d formula lines; "
                "%zu of %d registered windows opened; stalls until %d ms after the window shows):\n",
                backend, bench_rows(100000), n.cards, n.formula_lines, w.openings.size(), w.registered, settle_ms());
    std::printf("  %-36s %9s %9s\n", "window", "first", "next");
    for (const opening& o : w.openings)
        if (o.worst_ms() > 100)
            std::printf("  %-36s %6.1f ms %6.1f ms\n", qPrintable(o.form), o.first_ms, o.next_ms);
    std::printf("over 100 ms: %d, over 500 ms: %d, over 1000 ms: %d\n\n", w.over(100), w.over(500), w.over(1000));
    std::fflush(stdout);
    state.counters["windows"] = double(w.openings.size());
    state.counters["cards"] = n.cards;
    state.counters["over_100"] = w.over(100);
    state.counters["over_500"] = w.over(500);
    state.counters["over_1000"] = w.over(1000);
    state.counters["worst_ms"] = w.openings.front().worst_ms();
}
BENCHMARK(window_walk)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The last walk's k-th worst window against the bare window, in turn: the
// medians of the openings' stalls (view_ms against query_ms).
void worst_window(benchmark::State& state) {
    walk& w = last_walk();
    if (!w.program || !w.program->window) {
        state.SkipWithError("no walk ran");
        return;
    }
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
            t.take(w.program->open_and_close(form));
            return true;
        },
        [&](lap& t) {
            t.take(w.program->open_bare());
            return true;
        });
}
BENCHMARK(worst_window)->DenseRange(0, 4)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
