// The fiscal year switch of the main window between two years of the large
// company (see large_company.h; TOLID_BENCH_ROWS scales them), on the
// embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
//
// year_switch: the user's path is the year change window opened through
// the program's opener, the other year, the company and the password given,
// from its OK to the main window answering on the new year with every
// cached list of the new year in (view_ms; answer_ms until the window
// thread is back in its event loop). Its baseline is the best the server
// can do for what the change must do: the user's password looked up on a
// connection to the new year, then each list's statement on a connection of
// its own, all at once, in bare forward-only loops, the change's log row
// written meanwhile (query_ms). The round's stall is the longest gap of a
// 10 ms timer on the window thread from the OK until
// the lists are in and the window has settled (stall_ms, the rounds' worst;
// stall_median_ms). Each round switches to the other year, so each starts
// on a year whose lists are all read.
#include "administration/switch_forms.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "main_window/lookup_lists.h"
#include "main_window/list_statements.h"
#include "main_window_program.h"
#include "paired_rounds.h"
#include "platform/text/persian_date.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int tick_ms = 10;
constexpr int company = 1;

// Two years of the large company, the program logged into the first; the
// year change window, when it opens, is given `target` and pressed.
struct two_years {
    QString target;
    // Called just before the change window's OK is pressed.
    std::function<void()> pressing;
    main_window_program program{[this](QWidget* w) {
        if (auto* change = dynamic_cast<administration::new_daftar*>(w)) {
            change->mnew_year->setCurrentIndex(change->mnew_year->findText(target));
            change->fill_companies_of_year();
            // Leaving the year box and pressing OK are two steps of the user,
            // with the window's events between them.
            QApplication::processEvents();
            change->list_company->setCurrentIndex(0);
            change->mpassword->setText(large_company_password);
            if (pressing)
                pressing();
            change->ok->click();
            return;
        }
        QApplication::processEvents();
    }};
    QString years[2];

    two_years() {
        const large_company_sizes n = large_company_sizes::of(bench_rows(100000));
        years[0] = main_window_program::own_year();
        years[1] = main_window_program::own_year(1);
        program.make_year(years[0], n);
        program.copy_year(years[0], years[1]);
        program.log_in(years[0]);
    }
    QString other_year() const {
        return startup::login_state().fiscal_year == years[0] ? years[1] : years[0];
    }
};

bool all_lists_in() {
    for (const QString& name : main_window::cached_list_names())
        if (!main_window::list_in(name))
            return false;
    return true;
}

// The user's password looked up in `year`, then every list of the year
// read at once, each on a connection of its own in a thread of its own, by a
// bare forward-only loop, while the change's log row is written: the rows
// read in all (-1 when the user was not found or a statement failed).
long long bare_reads(const db::connection_settings& settings, const QString& year) {
    db::connection first(settings, QStringLiteral("bare_year"));
    db::row_set user;
    try {
        first.open_year(year.toInt(), false);
        user = first.query(QStringLiteral("SELECT serial, name FROM carbar WHERE company = ? AND pass_word = ? "
                                          "ORDER BY serial LIMIT 1"),
                           {company, large_company_password});
    } catch (...) {
        return -1;
    }
    if (user.record_count() != 1)
        return -1;
    std::atomic<long long> rows{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> reads;
    int n = 0;
    for (const QString& name : main_window::cached_list_names()) {
        const QString connection_name = QStringLiteral("bare_list_%1").arg(n++);
        reads.emplace_back([&, name, connection_name] {
            try {
                db::connection own(settings, connection_name);
                own.open_year(year.toInt(), false);
                const main_window::list_statement read = main_window::statement_of(own.sql(), name, company, 0);
                QSqlQuery q(own.handle());
                q.setForwardOnly(true);
                q.prepare(read.statement);
                for (const QVariant& v : read.params)
                    q.addBindValue(v);
                if (!q.exec()) {
                    failed = true;
                    return;
                }
                rows += read_to_end(q);
            } catch (...) {
                failed = true;
            }
        });
    }
    try {
        first.exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {calendar::server_date_time(first), user.field(QStringLiteral("serial")),
                    user.field(QStringLiteral("name")), QStringLiteral("تغيير"), QStringLiteral(" تغيير شركت و سال فعال"),
                    company});
    } catch (...) {
        failed = true;
    }
    for (std::thread& t : reads)
        t.join();
    return failed ? -1 : rows.load();
}

void year_switch(benchmark::State& state) {
    two_years& y = kept<two_years>();
    if (!y.program.window) {
        state.SkipWithError("the login did not reach the main window");
        return;
    }
    const int partners = large_company_sizes::of(bench_rows(100000)).partners;
    std::vector<double> stalls, answers;
    alternate(
        state,
        [&](lap& t) {
            const QString to = y.other_year();
            std::optional<stall_meter> meter;
            QElapsedTimer since_press;
            y.target = to;
            y.pressing = [&] {
                meter.emplace(tick_ms);
                t.restart();
                since_press.start();
            };
            startup::show_form(QStringLiteral("new_daftar"));
            // The window thread is back in its event loop.
            answers.push_back(double(since_press.nsecsElapsed()) / 1e6);
            y.pressing = nullptr;
            if (!passed(state, meter.has_value(), "the year change window was not pressed"))
                return false;
            const bool in = meter->run_until(all_lists_in, 120000);
            t.stop();
            // What the window still does once the lists are in counts in the stall.
            QElapsedTimer settling;
            settling.start();
            meter->run_until([&] { return settling.elapsed() >= 50; });
            stalls.push_back(meter->longest_ms());
            if (!passed(state, in, "the new year's lists did not come in"))
                return false;
            if (!passed(state, startup::login_state().fiscal_year == to &&
                                   db::shared().database_name() == db::year_database_name(to.toInt()),
                        "the year did not change"))
                return false;
            return passed(state,
                          main_window::current_list(db::shared(), QStringLiteral("list_file_person")).record_count() ==
                              partners,
                          "the new year's partners are not listed");
        },
        [&] {
            return passed(state, bare_reads(y.program.settings, y.other_year()) > 0, "the bare reads failed");
        });
    report_stalls(state, stalls);
    state.counters["answer_ms"] = median_of_rounds(answers);
}
BENCHMARK(year_switch)->Apply(in_rounds<9>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
