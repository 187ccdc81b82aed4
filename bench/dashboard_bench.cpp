// The management dashboard's customer and supplier balances over
// TOLID_BENCH_ROWS partners (10,000 by default) with twenty invoices each
// (200,000: half sales, half purchases, half of them open) and a receipt
// or payment allocated to every other open invoice: the window's own
// computation of both panels, and the whole refresh of the window, against
// the bare aggregate queries a hand-written report would run (the open
// invoices grouped by partner, the allocations joined to the open invoices
// grouped by partner, the returns grouped by partner), read to the end. On
// the embedded database, or the server named by TOLID_TEST_DB=postgres
// with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER. Each in turn with the bare
// aggregates, a pair a round.
#include "automation/cartable/core/cartable_tables.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "main_window/lookup_lists.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/accounting_routines.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "viewers/accounting/dashboard.h"
#include "viewers/accounting/dashboard_figures.h"
#include "opening_rounds.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace {

constexpr int company = 1;
const QString cut_off = QStringLiteral("1403/12/29");

int partners() { return bench_rows(10000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("dashboard_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        main_window::declare_main_window_tables(c);
        schema::declare_accounting_tables(c);
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.login_date = cut_off;
        s.fiscal_year = QStringLiteral("1403");
        s.layout_report_folder = dir.path();
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, "
                                                   "company) VALUES (?, ?, ?, '', ?, ?)"));
        db::statement invoice(*conn, QStringLiteral("INSERT INTO sale_book (serial, no_sanad, factor, person, "
                                                    "sum_amount_f, sum_amount, car, bimeh, maliat, pish, menus, ") +
                                         db::identifier(QStringLiteral("date")) +
                                         QStringLiteral(", final, batel, money_ok, taxid, company) VALUES "
                                                        "(?, ?, ?, ?, ?, ?, 0, 0, 10, 0, 0, '1403/05/10', 1, 0, ?, '', ?)"));
        db::statement cash(*conn, QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, check_hasab, situation, batel, "
                                                 "final, ") +
                                      db::identifier(QStringLiteral("date")) +
                                      QStringLiteral(", company) VALUES (?, ?, 'C', ?, 0, '1', '1403/06/01', ?)"));
        db::statement allocated(*conn, QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, number_check, "
                                                      "amount, ") +
                                           db::identifier(QStringLiteral("year")) +
                                           QStringLiteral(", no_kharid_forosh, vagozar, forosh, kharid, company) VALUES "
                                                          "(?, ?, 'C', ?, 0, 0, 0, ?, ?, ?)"));
        qint64 serial = 0, document = 0;
        for (int p = 1; p <= partners(); ++p) {
            const QString code = QStringLiteral("P%1").arg(p);
            person.exec({code, QStringLiteral("خانواده %1").arg(p), QStringLiteral("نام"), p, company});
            for (int i = 0; i < 20; ++i) {
                const int kind = i % 2 ? 2 : 1;
                const qint64 s = ++serial;
                const QString factor = QStringLiteral("F%1").arg(s);
                const int open = i % 4 < 2 ? 0 : 1;
                invoice.exec({s, kind, factor, code, 1000 + i, 900 + i, open, company});
                if (open == 0 && i % 8 < 2) {
                    const qint64 d = ++document;
                    const int cash_kind = kind == 1 ? 3 : 2;
                    cash.exec({d, cash_kind, kind == 1 ? 3 : 0, company});
                    allocated.exec({d, cash_kind, 300, kind == 1 ? factor : QString(), kind == 2 ? s : 0, company});
                }
            }
            // A return now and then.
            if (p % 5 == 0)
                invoice.exec({++serial, 7, QStringLiteral("R%1").arg(serial), code, -100, -90, 0, company});
        }
        t.commit();
        if (conn->kind() == db::backend::postgres)
            conn->exec_direct(QStringLiteral("VACUUM ANALYZE"));
        else
            conn->exec_direct(QStringLiteral("ANALYZE"));
    }
};

db::connection& database() { return *kept<bench_database>().conn; }

int read_all(db::connection& conn, const QString& sql, const QVariantList& params) {
    return conn.query(sql, params).record_count();
}

// The bare aggregates a hand-written report would run, read to the end; the
// allocation names its invoice as text, whatever the invoice's key.
bool bare_aggregates(benchmark::State& state) {
    db::connection& conn = database();
    const QString date = db::identifier(QStringLiteral("date"));
    const QString year = db::identifier(QStringLiteral("year"));
    int rows = 0;
    for (int kind : {1, 2}) {
        const char* key = kind == 1 ? "forosh" : "kharid";
        const char* own = kind == 1 ? "factor" : "serial";
        rows += read_all(conn,
                         QStringLiteral("SELECT f.family, f.name, f.laghab, f.serial, f.no_person, f.char_name, "
                                        "sum(s.sum_amount_f), sum(s.car + s.bimeh + s.maliat + s.pish + s.menus) "
                                        "FROM sale_book s JOIN file_person f ON f.serial = s.person AND f.company = "
                                        "s.company WHERE s.company = ? AND s.no_sanad = ? AND s.money_ok = 0 AND "
                                        "s.batel = 0 AND s.final = 1 AND s.") +
                             date +
                             QStringLiteral(" <= ? GROUP BY f.family, f.name, f.laghab, f.serial, f.no_person, "
                                            "f.char_name ORDER BY f.family, f.name, f.laghab"),
                         {company, kind, cut_off});
        rows += read_all(conn,
                         QStringLiteral("SELECT o.person, sum(nf.amount) FROM (SELECT DISTINCT person, ") +
                             QString::fromLatin1(own) +
                             QStringLiteral(" AS k FROM sale_book WHERE company = ? AND money_ok = 0 AND no_sanad = ? "
                                            "AND batel = 0 AND ") +
                             date + QStringLiteral(" <= ?) o JOIN nagad_sanad_factor nf ON nf.") +
                             QString::fromLatin1(key) +
                             QStringLiteral(" = CAST(o.k AS VARCHAR(20)) AND nf.company = ? JOIN nagad_sanad n ON n.serial = nf.serial AND "
                                            "n.no_sanad = nf.no_sanad AND n.check_hasab = nf.number_check AND "
                                            "n.company = nf.company WHERE n.batel = 0 AND n.final = '1' AND n.") +
                             date + QStringLiteral(" <= ? AND nf.") + year + QStringLiteral(" = 0 GROUP BY o.person"),
                         {company, kind, cut_off, company, cut_off});
        rows += read_all(conn,
                         QStringLiteral("SELECT person, sum(sum_amount_f) FROM sale_book WHERE company = ? AND "
                                        "no_sanad = ? AND final = 1 AND batel = 0 AND ") +
                             date + QStringLiteral(" <= ? GROUP BY person"),
                         {company, kind == 1 ? 7 : 8, cut_off});
    }
    if (rows < 2 * partners()) {
        state.SkipWithError("the queries did not list every partner");
        return false;
    }
    return true;
}

// The window's own computation of both panels, in turn with the bare aggregates.
void balance_panels(benchmark::State& state) {
    db::connection& conn = database();
    alternate(
        state,
        [&] {
            const auto customers = viewers::accounting::partner_balances(conn, nullptr, company, cut_off, true);
            const auto suppliers = viewers::accounting::partner_balances(conn, nullptr, company, cut_off, false);
            if (int(customers.size()) == partners() && int(suppliers.size()) == partners())
                return true;
            state.SkipWithError("a panel did not list every partner");
            return false;
        },
        [&] { return bare_aggregates(state); });
}
BENCHMARK(balance_panels)->Apply(in_rounds<10>);

// The dashboard's button pressed: the window made and shown (first paint),
// then every panel filled, with the longest stall of the window thread
// meanwhile; against the bare aggregates, the two taken in turn, a pair a
// round (view_ms: to every panel filled; shown_ms the median to the first
// paint; stall_ms the longest stall of all rounds).
void dashboard_window(benchmark::State& state) {
    db::connection& conn = database();
    browse::prompts quiet;
    quiet.notice = [](const QString&) {};
    quiet.ask = [](const QString&) { return false; };
    quiet.short_notice = [](const QString&) {};
    quiet.error = [](const db::db_error&) {};
    paired_rounds rounds;
    std::vector<double> shown, stalls;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            stall_meter meter;
            QElapsedTimer clock;
            clock.start();
            auto d = std::make_unique<viewers::accounting::hasab_dashbord>(&conn, quiet);
            const auto* painted = new paint_count(d.get());
            d->show();
            if (!meter.run_until([&] { return painted->painted > 0; })) {
                state.SkipWithError("the window was not painted");
                return;
            }
            shown.push_back(double(clock.nsecsElapsed()) / 1e6);
            meter.run_until([&] { return !d->filling(); });
            const double filled = double(clock.nsecsElapsed()) / 1e6;
            stalls.push_back(meter.longest_ms());
            if (d->SSDBGrid5->data_row_count() != partners() || d->SSDBGrid6->data_row_count() != partners()) {
                state.SkipWithError("the window did not list every partner");
                return;
            }
            d.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            clock.restart();
            if (!bare_aggregates(state))
                return;
            rounds.add(filled, double(clock.nsecsElapsed()) / 1e6);
        }
    }
    rounds.report(state);
    state.counters["shown_ms"] = median_of_rounds(shown);
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(dashboard_window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
