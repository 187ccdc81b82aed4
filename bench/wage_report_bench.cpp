// The garment piece-wage report for one month over 50,000 sheet lines of 500
// workers (cutters on cutting sheets, the five paying stages' lines and the
// deductions and additions; TOLID_BENCH_ROWS), as the report window
// computes it, in turn with one hand-written GROUP BY per worker over the
// same rows, on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "garment/results/result_reports.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace garment;

constexpr int company = 1;
constexpr int workers = 500;
// Of the 50,000 lines (TOLID_BENCH_ROWS): cutting sheets of two cutters each
// (2,000 lines), the lines of each paying stage (40,000 in all), and the
// deductions and additions.
int all_lines() { return bench_rows(50000); }
int cutting_sheets() { return std::max(1, all_lines() / 50); }
int stage_lines() { return std::max(1, all_lines() * 4 / 25); }
int menus_lines() { return stage_lines(); }
const char* const stages[] = {"tolid_cloth_dokht", "tolid_cloth_oto", "tolid_cloth_wash", "tolid_cloth_qc",
                              "tolid_cloth_box"};

// The line's date: the twelve months of 1403 in turn.
QString date_of(int i) { return QStringLiteral("1403/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')); }
QString worker(int i) { return QStringLiteral("W%1").arg(1 + i % workers, 3, 10, QLatin1Char('0')); }

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("wage_report_bench_db"), company) {
        fill();
        settle_after_load(*conn);
    }

    void fill() {
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO person_person (company, name, family, person) "
                                                   "VALUES (?, ?, 'خانواده', ?)"));
        for (int w = 0; w < workers; ++w)
            person.exec({company, QStringLiteral("كارگر %1").arg(w), worker(w)});
        db::statement sheet(*conn, QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, company, serial_boresh, part, "
                                                  "quantity, batel) VALUES (?, ?, ?, ?, 'P1', 100, 0)"));
        db::statement cutter(*conn, QStringLiteral("INSERT INTO tolid_cloth_boresh_person (serial, company, radif, person, fee) "
                                                   "VALUES (?, ?, ?, ?, 12.5)"));
        for (int s = 1; s <= cutting_sheets(); ++s) {
            sheet.exec({s, date_of(s), company, s});
            for (int r = 0; r < 2; ++r)
                cutter.exec({s, company, r + 1, worker(s * 2 + r)});
        }
        for (const char* table : stages) {
            db::statement line(*conn, QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                                          QStringLiteral(" (serial, date, company, part, person, quantity, fee, money, "
                                                         "serial_boresh, batel) VALUES (?, ?, ?, 'P1', ?, 10, 150, 1500, 1, 0)"));
            for (int i = 0; i < stage_lines(); ++i)
                line.exec({1 + i / 20, date_of(i), company, worker(i * 7)});
        }
        db::statement menus(*conn, QStringLiteral("INSERT INTO tolid_cloth_menus (serial, date, company, person, money, menus, "
                                                  "adding, batel) VALUES (?, ?, ?, ?, 1000, ?, ?, 0)"));
        const QString items[] = {QStringLiteral("دستمزد ثابت"), QStringLiteral("مساعده"), QStringLiteral("بيمه"),
                                 QStringLiteral("پاداش")};
        for (int i = 0; i < menus_lines(); ++i)
            menus.exec({1 + i / 20, date_of(i), company, worker(i * 3), items[i % 4], i % 4 == 0 || i % 4 == 3 ? 1 : 0});
        t.commit();
    }
};

const QString from = QStringLiteral("1403/07/01"), to = QStringLiteral("1403/07/30");

// The report as the window computes it, in turn with the same sums per
// worker by hand: every source's rows of the month in one union, grouped
// once, joined to the workers.
void wage_report(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), from);
    f.set_text(QStringLiteral("mdate2"), to);
    // The same terms the report gives: production money, the fixed wage,
    // other additions, advances, other deductions and the final amount.
    QStringList parts{QStringLiteral("SELECT K.person, K.fee * B.quantity AS work, 0 AS hogog, 0 AS adding, 0 AS mos, "
                                     "0 AS menus, 0 AS added, 0 AS deducted FROM tolid_cloth_boresh_person K JOIN "
                                     "tolid_cloth_boresh B ON B.company = K.company AND B.serial = K.serial WHERE "
                                     "B.company = ? AND B.batel = 0 AND B.date >= ? AND B.date <= ?")};
    QVariantList values{company, from, to};
    for (const char* table : stages) {
        parts << QStringLiteral("SELECT person, money, 0, 0, 0, 0, 0, 0 FROM ") + QString::fromLatin1(table) +
                     QStringLiteral(" WHERE company = ? AND batel = 0 AND date >= ? AND date <= ?");
        values << company << from << to;
    }
    parts << QStringLiteral("SELECT person, 0, CASE WHEN adding = 1 AND menus = ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 1 AND menus <> ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 0 AND menus = ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 0 AND menus <> ? THEN money ELSE 0 END, "
                            "CASE WHEN adding = 1 THEN money ELSE 0 END, CASE WHEN adding = 0 THEN money ELSE 0 END "
                            "FROM tolid_cloth_menus WHERE company = ? AND batel = 0 AND date >= ? AND date <= ?");
    const QString fixed = QStringLiteral("دستمزد ثابت"), advance = QStringLiteral("مساعده");
    values << fixed << fixed << advance << advance << company << from << to << company;
    const QString sql = QStringLiteral("SELECT N.person, N.family, N.name, W.work, W.hogog, W.adding, W.mos, W.menus, "
                                       "W.work + W.added - W.deducted FROM person_person N JOIN (SELECT person, "
                                       "sum(work) AS work, sum(hogog) AS hogog, sum(adding) AS adding, sum(mos) AS mos, "
                                       "sum(menus) AS menus, sum(added) AS added, sum(deducted) AS deducted FROM (") +
                        parts.join(QStringLiteral(" UNION ALL ")) +
                        QStringLiteral(") U GROUP BY person) W ON W.person = N.person WHERE N.company = ? "
                                       "ORDER BY N.person");
    alternate(
        state,
        [&] {
            const ui::report_results r = compute_result_report(result_report::wage, f, conn);
            return passed(state, r.size() == 1 && r[0].record_count() > 0, "the report found no worker");
        },
        [&] {
            benchmark::DoNotOptimize(conn.query(sql, values));
            return true;
        });
}
BENCHMARK(wage_report)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
