// Opening the purchase invoice view on an invoice of TOLID_BENCH_ROWS lines
// (1,000 by default; every other part subject to the value-added tax, a tax
// addition and a deduction applied): the window's whole load (settings rows,
// the document, its serials and additions, the totals with their part and
// definition look-ups, the histories, the grids filled, the window shown and
// painted), against the bare routine sale_list_book for the invoice; on the
// embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). Run with
// --benchmark_enable_random_interleaving=true so that the two take turns;
// opening_against_query takes them in turn within each round.
#include "automation/cartable/core/cartable_tables.h"
#include "bench_database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/sale_book_routines.h"
#include "startup/login_state.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"
#include "../tests/support/name_tables.h"
#include "opening_rounds.h"
#include "viewers/purchase/kharid_sanad_view.h"
#include "viewers/purchase/purchase_viewer_tables.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr int company = 1;
constexpr qint64 invoice = 77;

int lines() { return bench_rows(1000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("purchase_viewer_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        cartable::declare_cartable_tables(c);
        test_support::declare_name_tables(c);
        viewers::purchase::declare_purchase_viewer_tables(c);
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.layout_report_folder = dir.path();
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                  "person_sale, stock) VALUES (?, 2, ?, 'F1', '1403/01/05', 0, 'P1', '', 'S1')"),
                   {invoice, company});
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (number, name, company, arzesh) VALUES (?, ?, ?, ?)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, "
                                                 "center, quantity, fee, amount) VALUES (?, 2, ?, ?, ?, '', ?, 1000, ?)"));
        db::statement serial(*conn, QStringLiteral("INSERT INTO sale_book_serial (company, no_sanad, serial, part, "
                                                   "radif_sale, radif, serial_in) VALUES (?, 2, ?, ?, ?, 1, ?)"));
        for (int i = 1; i <= lines(); ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
            part.exec({code, QStringLiteral("كالا %1").arg(i), company, i % 2});
            line.exec({invoice, company, i, code, QStringLiteral("%1.5").arg(i), QStringLiteral("%1500").arg(i)});
            serial.exec({company, invoice, code, i, QStringLiteral("IN%1").arg(i)});
        }
        conn->exec(QStringLiteral("INSERT INTO sale_add_menus (company, serial, name, percent_add, no_add, arzesh) "
                                  "VALUES (?, '1', 'ارزش افزوده', 9, 1, 1), (?, '2', 'تخفيف', 2, 0, 0)"),
                   {company, company});
        conn->exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, serial, no_sanad, amount, tik, company) "
                                  "VALUES (?, '1', 2, 0, 0, ?), (?, '2', 2, 0, 0, ?)"),
                   {invoice, company, invoice, company});
        t.commit();
        if (conn->kind() == db::backend::postgres)
            conn->exec_direct(QStringLiteral("VACUUM ANALYZE"));
    }
};

bench_database& database() {
    static bench_database d;
    return d;
}

// The view opened as the user opens it: made, shown, and back in the event
// loop until the first rows and the totals are painted. Null (and the
// benchmark failed) when it did not paint every line's count and its totals.
std::unique_ptr<viewers::purchase::kharid_sanad_view> open_view(benchmark::State& state,
                                                                const browse::prompts& quiet) {
    startup::to_show().kharid_sanad_to_show = double(invoice);
    auto v = std::make_unique<viewers::purchase::kharid_sanad_view>(database().conn.get(), quiet);
    paint_count rows_painted(v->SSDBGRID1->viewport()), totals_painted(v->sums.sum_arzesh);
    v->show();
    QCoreApplication::processEvents();
    v->SSDBGRID1->viewport()->removeEventFilter(&rows_painted);
    v->sums.sum_arzesh->removeEventFilter(&totals_painted);
    if (v->SSDBGRID1->data_row_count() != lines() || v->sums.sum_arzesh->text().isEmpty() ||
        rows_painted.painted == 0 || totals_painted.painted == 0) {
        state.SkipWithError("the view did not paint its lines and its totals");
        return nullptr;
    }
    return v;
}

// Closing a view is no part of its opening.
void close_view(std::unique_ptr<viewers::purchase::kharid_sanad_view> v) {
    v.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool run_bare_query(benchmark::State& state) {
    db::condition c;
    c.add(QStringLiteral("sr.quantity > 0")).equal(QStringLiteral("s.no_sanad"), 2).equal(QStringLiteral("s.serial"), invoice);
    const db::row_set rows = schema::sale_list_book(*database().conn, c, company);
    if (rows.record_count() != lines()) {
        state.SkipWithError("the query did not find every line");
        return false;
    }
    benchmark::DoNotOptimize(rows);
    return true;
}

void viewer_opening(benchmark::State& state) {
    database();
    const browse::prompts quiet = quiet_prompts();
    for (auto _ : state) {
        auto v = open_view(state, quiet);
        if (!v)
            return;
        state.PauseTiming();
        close_view(std::move(v));
        state.ResumeTiming();
    }
}
BENCHMARK(viewer_opening)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void bare_query(benchmark::State& state) {
    database();
    for (auto _ : state) {
        if (!run_bare_query(state))
            return;
    }
}
BENCHMARK(bare_query)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void opening_against_query(benchmark::State& state) {
    database();
    const browse::prompts quiet = quiet_prompts();
    opening_rounds(
        state, [&] { return run_bare_query(state); }, [&] { return open_view(state, quiet); },
        [](std::unique_ptr<viewers::purchase::kharid_sanad_view> v) {
            close_view(std::move(v));
            return true;
        });
}
BENCHMARK(opening_against_query)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
