// The totals of the sales invoice view on an invoice of TOLID_BENCH_ROWS
// lines (1,000 by default) against as many discount rules (one for each
// part, for the invoice's buyer, by percentage; every other part subject to
// the value-added tax; a tax row on the net base and a percentage
// deduction applied): what leaving a grid of the opened view runs after the
// first line's amount was typed anew (every line's company discount looked
// up, written into its cell, the parts' tax status, both passes over the
// additions, the five labels) until the window is painted again, against
// the bare queries that read the same rules and parts and show a line a
// rule again in a bare grid kept shown (as the view is), and against the
// bare per-line queries (one prepared discount query with its conditions
// and order, and one part query, per line). On the embedded database (or
// the server named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). Each baseline in turn with the view's totals, a pair a
// round.
#include "paired_rounds.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"
#include "viewers/sale_rules/sale_rules.h"
#include "viewers/sales/sale_sanad_view.h"
#include "viewers/sales/sales_viewer_tables.h"
#include "bare_table.h"
#include "viewer_bench_database.h"
#include "widget_bench_main.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <chrono>

namespace {

constexpr int company = 1;
constexpr qint64 invoice = 88;

int lines() { return bench_rows(1000); }

QString code(int i) { return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')); }

struct bench_database : viewer_bench_database {
    bench_database()
        : viewer_bench_database(QStringLiteral("sales_totals_bench_db"), company, [](schema::catalogue& c) {
            viewers::sales::declare_sales_viewer_tables(c);
            // The parts' key an administrator adds; both sides read the parts by it.
            c.add(schema::table(QStringLiteral("stock_part"))
                      .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
          }) {
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                  "person_sale, stock) VALUES (?, 1, ?, 'F1', '1403/01/05', 0, 'C1', '', 'S1')"),
                   {invoice, company});
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (number, name, company, arzesh) VALUES (?, ?, ?, ?)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, "
                                                 "center, quantity, fee, amount, takhfif) "
                                                 "VALUES (?, 1, ?, ?, ?, '', ?, 1000, ?, 10)"));
        db::statement rule(*conn, QStringLiteral("INSERT INTO sale_takhfif (company, batel, part, person, person_sale, "
                                                 "quantity1, quantity2, money1, money2, date1, date2, fee, darsad, ") +
                                      db::identifier(QStringLiteral("date")) +
                                      QStringLiteral(", serial) VALUES (?, 0, ?, 'C1', '', 0, 0, 0, 0, '    /  /  ', "
                                                     "'    /  /  ', 0, 2.5, '1403/01/01', ?)"));
        for (int i = 1; i <= lines(); ++i) {
            part.exec({code(i), QStringLiteral("كالا %1").arg(i), company, i % 2});
            line.exec({invoice, company, i, code(i), QStringLiteral("%1").arg(i), QStringLiteral("%1000").arg(i)});
            rule.exec({company, code(i), i});
        }
        conn->exec(QStringLiteral("INSERT INTO sale_add_menus (company, serial, name, percent_add, no_add, arzesh, mabna) "
                                  "VALUES (?, '1', 'ارزش افزوده', 9, 1, 1, 1), (?, '2', 'تخفيف', 2, 0, 0, 0)"),
                   {company, company});
        conn->exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, serial, no_sanad, amount, tik, company) "
                                  "VALUES (?, '1', 1, 0, 0, ?), (?, '2', 1, 0, 0, ?)"),
                   {invoice, company, invoice, company});
        t.commit();
        settle_after_load(*conn);
    }
};

bench_database& database() { return kept<bench_database>(); }

// The view opened on the invoice, shown, kept for the run.
struct opened_view {
    std::unique_ptr<viewers::sales::sale_sanad_view> view;
    opened_view() {
        startup::to_show().sale_sanad_to_show = double(invoice);
        browse::prompts quiet;
        quiet.notice = [](const QString&) {};
        quiet.ask = [](const QString&) { return false; };
        quiet.short_notice = [](const QString&) {};
        quiet.error = [](const db::db_error&) {};
        view = std::make_unique<viewers::sales::sale_sanad_view>(database().conn.get(), quiet);
        view->show();
        settle();
    }
};

viewers::sales::sale_sanad_view& view() { return *kept<opened_view>().view; }

// One round of the view's side: the user's edit before leaving the grid,
// not timed (the first line's amount typed anew, so that its discount and
// the labels change), then the totals until the window is painted again.
// The milliseconds it took; below 0 (and the benchmark failed) when the view
// did not work out and paint every line.
double time_view_totals(benchmark::State& state, paint_count& painted) {
    viewers::sales::sale_sanad_view& v = view();
    const int amount = v.SSDBGRID1->column_of(QStringLiteral("amount"));
    const bool doubled = v.SSDBGRID1->cell(0, amount) == QStringLiteral("2000");
    v.SSDBGRID1->set_cell(0, amount, doubled ? QStringLiteral("1000") : QStringLiteral("2000"));
    settle();
    const int before = painted.painted;
    const auto start = std::chrono::steady_clock::now();
    v.compute_sales_totals();
    settle();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (v.SSDBGRID1->data_row_count() != lines() || v.sums.sum_takhfif->text().isEmpty() ||
        painted.painted == before) {
        state.SkipWithError("the view did not work out and paint every line");
        return -1;
    }
    return ms;
}

// The rules and parts the totals need, read by hand in one query each (the
// parts left out unless `with_parts`); false (and the benchmark failed)
// when they did not find every rule and part.
bool read_rules_and_parts(benchmark::State& state, db::row_set& rules, bool with_parts = true) {
    db::connection& conn = *database().conn;
    const QString lines_parts =
        QStringLiteral("(SELECT part FROM sale_book_radif WHERE company = ? AND no_sanad = 1 AND serial = ?)");
    // The percentage as its exact text, as a reader that never takes an
    // amount through a double must read it where it is kept as a binary
    // fraction.
    rules = conn.query(
        QStringLiteral("SELECT part, person, person_sale, quantity1, quantity2, date1, date2, ") +
            db::identifier(QStringLiteral("date")) +
            QStringLiteral(", serial, fee, CAST(darsad AS TEXT), money1, money2 FROM sale_takhfif WHERE company = ? "
                           "AND batel = 0 AND part IN ") +
            lines_parts,
        {company, company, invoice});
    const db::row_set parts =
        with_parts ? conn.query(QStringLiteral("SELECT number, arzesh FROM stock_part WHERE company = ? AND number IN ") +
                                    lines_parts,
                                {company, company, invoice})
                   : db::row_set();
    if (rules.record_count() != lines() || (with_parts && parts.record_count() != lines())) {
        state.SkipWithError("the queries did not find every rule and part");
        return false;
    }
    benchmark::DoNotOptimize(parts);
    return true;
}

// The bare grid, shown once and kept for the run as the view is.
struct shown_bare_grid {
    QTableView view;
    bare_model model;
    shown_bare_grid() {
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(20);
        show_first_page(view);
    }
};

// The rules and parts read, then a line a rule written anew into the kept
// bare grid until it is painted again: what the view does after its
// look-ups, the cells of a shown window rewritten and painted, not a window
// made. What remains slower than the view is Qt's own table painting its
// cells through the default item delegate, which the platform grid does
// itself; the reads alone are paired in discount_lookups.
bool run_bare_queries(benchmark::State& state) {
    db::row_set rules;
    if (!read_rules_and_parts(state, rules))
        return false;
    shown_bare_grid& grid = kept<shown_bare_grid>();
    paint_count painted(grid.view.viewport());
    grid.model.rewrite(texts_of(rules));
    settle();
    return passed(state, grid.model.rowCount() == lines() && painted.painted > 0, "the bare grid was not painted again");
}

// The view's totals: the user's edit before leaving the grid untimed, then
// the totals until the window is painted again. The baseline is given.
template <class Baseline>
void totals_against(benchmark::State& state, Baseline baseline) {
    paint_count painted(view().sums.sum_final);
    alternate(
        state,
        [&](lap& t) {
            const double ms = time_view_totals(state, painted);
            t.take(ms);
            return ms >= 0;
        },
        baseline);
}

// In turn with the bare queries of the rules and parts.
void totals_against_queries(benchmark::State& state) {
    totals_against(state, [&] { return run_bare_queries(state); });
}
BENCHMARK(totals_against_queries)->Apply(in_rounds<40>);

// The discount look-ups of the totals alone, every line's read together,
// in turn with the bare query of the rules alone, no grid on either side.
void discount_lookups(benchmark::State& state) {
    db::connection& conn = *database().conn;
    std::vector<viewers::sale_rules::sale_line> asked;
    for (int i = 1; i <= lines(); ++i)
        asked.push_back({QString(), QStringLiteral("C1"), code(i), db::decimal(i), db::decimal(qint64(i) * 1000),
                         QStringLiteral("    /  /  ")});
    alternate(
        state,
        [&] {
            benchmark::DoNotOptimize(viewers::sale_rules::lookup_sale_discounts(conn, company, asked));
            return true;
        },
        [&] {
            db::row_set rules;
            return read_rules_and_parts(state, rules, false);
        });
}
BENCHMARK(discount_lookups)->Apply(in_rounds<40>);

// The shape the sales program gives them: one discount query and one part
// query per line, prepared once; false (and the benchmark failed) when they
// did not find every rule. A naive reading kept on purpose, to show what
// reading the lines together saves: two thousand round trips are slower
// than the view's two queries, so this baseline is slower than the view by
// design; the honest pair is totals_against_queries.
class per_line_queries {
public:
    explicit per_line_queries(benchmark::State& state)
        : state_(state),
          conn_(*database().conn),
          discount_(conn_, QStringLiteral("SELECT fee, darsad FROM sale_takhfif WHERE company = ? AND batel = 0 AND part = ? AND "
                                          "(person_sale = '' OR person_sale = ?) AND (person = '' OR person = ?) AND "
                                          "? BETWEEN quantity1 AND CASE WHEN quantity2 = 0 THEN 99999999999 ELSE quantity2 END AND "
                                          "? BETWEEN money1 AND CASE WHEN money2 = 0 THEN 999999999999 ELSE money2 END AND "
                                          "? BETWEEN date1 AND CASE WHEN date2 = '    /  /  ' THEN '9999/99/99' ELSE date2 END "
                                          "ORDER BY person DESC, person_sale DESC, ") +
                                           db::identifier(QStringLiteral("date")) + QStringLiteral(" DESC, serial DESC") +
                                           conn_.sql().top(1)),
          part_(conn_, QStringLiteral("SELECT arzesh FROM stock_part WHERE company = ? AND number = ?")) {}

    bool operator()() {
        int found = 0;
        for (int i = 1; i <= lines(); ++i) {
            found += discount_.fetch({company, code(i), QString(), QStringLiteral("C1"), qint64(i), qint64(i) * 1000,
                                      QStringLiteral("    /  /  ")})
                         .record_count();
            benchmark::DoNotOptimize(part_.fetch({company, code(i)}));
        }
        if (found == lines())
            return true;
        state_.SkipWithError("the queries did not find every rule");
        return false;
    }

private:
    benchmark::State& state_;
    db::connection& conn_;
    db::statement discount_, part_;
};

// In turn with the per-line queries.
void totals_against_per_line_queries(benchmark::State& state) {
    per_line_queries queries(state);
    totals_against(state, [&] { return queries(); });
}
BENCHMARK(totals_against_per_line_queries)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
