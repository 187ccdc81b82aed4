// The monthly cost calculation over a large month: 100,000 final cards
// (TOLID_BENCH_CARDS) of 100 products with 10 material lines each, on the
// back end named by TOLID_TEST_DB as in the tests. Prints the time of the
// whole run (reading, costing, the work table and the card write-back in
// its transaction), first over fresh cards (best of three fresh
// databases) and then again over the unchanged month (best of three),
// beside one hand-written aggregate query over the same cards and their
// material lines (best of three).
#include "bench_database.h"
#include "bench_settings.h"
#include "production_bench_database.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "startup/login_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int company = 1;
const QString database = QStringLiteral("tolid_costing_bench");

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cards = bench_card_count(100000);
    QTemporaryDir dir;
    db::connection_settings settings = bench_settings(dir.path());
    settings.timeout_seconds = 600;
    db::connection conn(settings, QStringLiteral("bench"));
    auto& login = startup::login_state_mut();
    login.active_company = company;
    login.user_serial = 1;
    login.active_user_name = QStringLiteral("bench");

    // The first run over fresh cards is taken on three databases filled
    // afresh, best and worst reported: one run on a busy machine swings
    // by half its time.
    const production::costing::date_range month{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};
    production::costing::run_result result;
    production::production_settings s;
    auto run = [&] {
        result = production::costing::run_monthly(conn, company, month, QStringLiteral("مرداد"),
                                                  production::costing::mode::all_products, s);
    };
    qint64 fill_ms = 0, first_ms = -1, worst_first_ms = 0;
    int first_cards = 0;
    QElapsedTimer clock;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            conn.close();
            conn.drop_database(database);
        }
        open_fresh_production_database(conn, database);
        clock.restart();
        fill(conn, cards);
        fill_ms = clock.elapsed();
        if (conn.kind() == db::backend::postgres)
            conn.exec_direct(QStringLiteral("ANALYZE"));
        s = production::read_production_settings(conn, company);
        production::costing::make_work_table(conn, production::costing::monthly_work_table);
        // The first run writes every card; a run again over the unchanged
        // month finds every card holding its values and rewrites none.
        clock.restart();
        run();
        const qint64 ms = clock.elapsed();
        first_ms = first_ms < 0 ? ms : std::min(first_ms, ms);
        worst_first_ms = std::max(worst_first_ms, ms);
        first_cards = result.cards;
    }
    const qint64 run_ms = best_of_three(run);
    qint64 groups = 0;
    const qint64 query_ms = best_of_three([&] {
        groups = static_cast<qint64>(
            conn.query(QStringLiteral(
                           "SELECT c.part, sum(c.quantity * CASE WHEN c.darsad = 0 THEN 100 WHEN c.choice = 1 "
                           "THEN 100 - c.darsad ELSE c.darsad END) / 100, sum(m.amount), count(*) "
                           "FROM tolid_generate c JOIN tolid_generate_mavad m ON m.serial = c.serial "
                           "AND m.company = c.company WHERE c.company = 1 AND c.final = 1 "
                           "AND c.date BETWEEN '1402/05/01' AND '1402/05/31' GROUP BY c.part"))
                .rows()
                .size());
    });
    const double query = double(std::max<qint64>(query_ms, 1));
    std::printf("%s: %d cards with 10 material lines (filled in %lld ms); first monthly run %lld ms, worst of three %lld ms (%d "
                "products, %d cards); run again over the unchanged month %lld ms; aggregate query %lld ms (%lld groups); "
                "first run / query = %.2f, run again / query = %.2f\n",
                conn.kind() == db::backend::postgres ? "postgres" : "sqlite", cards, fill_ms, first_ms, worst_first_ms, result.rows,
                first_cards, run_ms, query_ms, groups, double(first_ms) / query, double(run_ms) / query);
    conn.close();
    if (settings.kind == db::backend::postgres)
        conn.drop_database(database);
    return result.cards == cards && first_cards == cards ? 0 : 1;
}
