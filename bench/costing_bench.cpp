// The monthly cost calculation over a large month: 100,000 final cards
// (TOLID_BENCH_ROWS) of 100 products with 10 material lines each, on the
// back end named by TOLID_TEST_DB as in the tests. The whole run (reading,
// costing, the work table and the card write-back in its transaction),
// first over fresh cards and then again over the unchanged month, each in
// turn with one hand-written aggregate query over the same cards and their
// material lines. The window's run too: the monthly calculation window's
// ok pressed, the run going on beside it behind the bar, with the longest
// the window went without answering (stall_ms), against the same query.
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "production_bench_database.h"
#include "widget_bench_main.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "production/costing/costing_texts.h"
#include "production/costing/windows/calc_window.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int company = 1;

// Numbers 1 .. n for the set-based inserts, the same on both back ends.
QString numbers(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void fill(db::connection& conn, int cards) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, choice, "
                             "final) ") +
              numbers(cards) +
              QStringLiteral("SELECT i, i, 1, '1402/05/10', 'P' || (i % 100), 1 + i % 50, "
                             "CASE WHEN i % 10 = 0 THEN 30 ELSE 0 END, i % 3, 1 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, quantity, fee, amount, radif) ") +
              numbers(10) +
              QStringLiteral("SELECT c.serial, 1, 'M' || n.i, 1.5, 120, 180, n.i FROM tolid_generate c, n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, sayar, mali) ") +
              numbers(100) + QStringLiteral("SELECT i, 1, 'P' || (i - 1), 1800 + i, 50, 20, 10, 5, 8 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) ") + numbers(100) +
              QStringLiteral("SELECT 'P' || (i - 1), 1, 1.25 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (1, '001', 3)"));
    const char* accounts[] = {"6", "7", "8", "10", "11", "9"};
    int serial = 0;
    for (const char* purpose : accounts) {
        ++serial;
        conn.exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, 1)"),
                  {QStringLiteral("11%1/01").arg(serial), QString::fromLatin1(purpose)});
        conn.exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, '1402/05/15', '1', 1)"),
                  {serial});
        conn.exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, projeh, "
                                 "company) VALUES (?, ?, '01', ?, 0, '001', '', 1)"),
                  {serial, QStringLiteral("11%1").arg(serial), 1000000 * serial});
    }
    conn.exec(QStringLiteral("INSERT INTO tolid_setup (company, amal_name, sarbar_name, astah_name, sayer_name, "
                             "mali_name, sayer_number) VALUES (1, ?, ?, ?, ?, ?, 30)"),
              {production::allocation_bases()[3], production::allocation_bases()[0], production::allocation_bases()[1],
               production::allocation_bases()[9], production::allocation_bases()[2]});
    t.commit();
}

// The month's cards on a database of their own; filled afresh for every
// first run, since a run writes its costs into the cards.
struct costing_database {
    QTemporaryDir dir;
    db::connection conn;
    const QString database = run_database_name(QStringLiteral("tolid_costing_bench"));
    production::production_settings settings;
    int cards = bench_rows(100000);

    costing_database() : conn(long_statements(dir.path()), QStringLiteral("bench")) {
        auto& login = startup::login_state_mut();
        login.active_company = company;
        login.user_serial = 1;
        login.active_user_name = QStringLiteral("bench");
        login.fiscal_year = QStringLiteral("1402");  // Mordad is 1402/05/01 to 1402/05/31
        login.right_tolid_updateable = true;
        refill();
    }
    ~costing_database() {
        conn.close();
        if (conn.kind() == db::backend::postgres)
            conn.drop_database(database);
    }

    static db::connection_settings long_statements(const QString& folder) {
        db::connection_settings s = bench_settings(folder);
        s.timeout_seconds = 600;
        return s;
    }

    void refill() {
        if (conn.is_open()) {
            conn.close();
            conn.drop_database(database);
        }
        open_fresh_production_database(conn, database);
        fill(conn, cards);
        if (conn.kind() == db::backend::postgres)
            conn.exec_direct(QStringLiteral("ANALYZE"));
        settings = production::read_production_settings(conn, company);
        production::costing::make_work_table(conn, production::costing::monthly_work_table);
    }

    // The monthly run; false (and the benchmark failed) unless it costed every card.
    bool run(benchmark::State& state) {
        const production::costing::date_range month{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};
        const auto result = production::costing::run_monthly(conn, company, month, QStringLiteral("مرداد"),
                                                             production::costing::mode::all_products, settings);
        if (result.cards == cards)
            return true;
        state.SkipWithError("the run did not cost every card");
        return false;
    }

    // The cards that carry a cost price.
    int costed() {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE company = 1 AND tamam <> 0"))
            .toInt();
    }

    // The hand-written aggregate over the same cards and their material lines.
    bool query(benchmark::State& state) {
        const auto groups =
            conn.query(QStringLiteral("SELECT c.part, sum(c.quantity * CASE WHEN c.darsad = 0 THEN 100 WHEN c.choice = 1 "
                                      "THEN 100 - c.darsad ELSE c.darsad END) / 100, sum(m.amount), count(*) "
                                      "FROM tolid_generate c JOIN tolid_generate_mavad m ON m.serial = c.serial "
                                      "AND m.company = c.company WHERE c.company = 1 AND c.final = 1 "
                                      "AND c.date BETWEEN '1402/05/01' AND '1402/05/31' GROUP BY c.part"))
                .record_count();
        return passed(state, groups == std::min(cards, 100), "the query did not find every product");
    }
};

// The first run over fresh cards (the month filled afresh before it,
// untimed), in turn with the aggregate query over the same cards.
void first_monthly_run(benchmark::State& state) {
    costing_database& d = kept<costing_database>();
    alternate(
        state,
        [&](lap& t) {
            d.refill();
            t.restart();
            return d.run(state);
        },
        [&] { return d.query(state); });
    state.counters["cards"] = d.cards;
}
BENCHMARK(first_monthly_run)->Apply(in_rounds<5>);

// The run again over the unchanged month: every card found holding its
// values, none rewritten.
void run_again(benchmark::State& state) {
    costing_database& d = kept<costing_database>();
    if (!d.run(state))
        return;
    alternate(state, [&] { return d.run(state); }, [&] { return d.query(state); });
    state.counters["cards"] = d.cards;
}
BENCHMARK(run_again)->Apply(in_rounds<5>);

// The first run over fresh cards from the window: ok pressed, the run on a
// connection of its own behind the bar until the window says it is done.
void window_monthly_run(benchmark::State& state) {
    costing_database& d = kept<costing_database>();
    bool done = false;
    browse::prompts said;
    said.ask = [](const QString&) { return true; };
    said.notice = [](const QString&) {};
    said.short_notice = [&done](const QString& text) { done = text == production::texts::calc_done; };
    std::string failure = "the window did not cost the month";
    said.error = [&failure](const db::db_error& e) {
        failure = (e.source + QStringLiteral(": ") + e.description).toStdString();
    };
    std::vector<double> stalls;
    alternate(
        state,
        [&](lap& t) {
            d.refill();
            auto window = std::make_unique<production::calc_window>(production::calc_window::monthly, &d.conn, said);
            window->show();
            const int mordad = window->mah->findText(QStringLiteral("مرداد"));
            window->mah->setCurrentIndex(mordad);
            window->mah->activated(mordad);
            settle();
            done = false;
            t.restart();
            stall_meter meter;
            QTest::mouseClick(window->ok, Qt::LeftButton);
            t.stop();
            stalls.push_back(meter.longest_ms());
            window.reset();
            settle();
            return passed(state, done && d.costed() == d.cards, failure.c_str());
        },
        [&] { return d.query(state); });
    if (!report_stalls(state, stalls))
        return;
    state.counters["cards"] = d.cards;
}
BENCHMARK(window_monthly_run)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
