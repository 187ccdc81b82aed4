// The sewing unit's report (its progress, lines and wages tabs) over 20,000
// cutting sheets (TOLID_BENCH_ROWS) and 300,000 sewing lines, as the report
// window computes it, in turn with one hand-written GROUP BY per tab over
// the same rows, on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "garment/unit_reports/unit_reports.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

namespace {

using namespace garment;

constexpr int company = 1;
int cutting_sheets() { return bench_rows(20000); }
constexpr int operations = 15;  // sewing lines per cut batch: 300,000 in all
constexpr int products = 10;
constexpr int workers = 50;

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("sewing_report_bench_db"), company) {
        fill();
    }

    // Ten products with a routing of fifteen operations each; every cutting
    // sheet cuts its own batch of one product, and one sewing sheet per batch
    // sews each operation once, by one of fifty workers.
    void fill() {
        db::transaction t(*conn);
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                                                 "VALUES (?, ?, ?, 1, 1)"));
        db::statement routing(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, "
                                                    "money, line2, second, batel) VALUES (?, ?, ?, ?, ?, 150, 1.25, 30, 0)"));
        for (int p = 1; p <= products; ++p) {
            const QString code = QStringLiteral("P%1").arg(p);
            part.exec({company, code, QStringLiteral("محصول %1").arg(p)});
            for (int r = 1; r <= operations; ++r)
                routing.exec({p, company, code, r, QStringLiteral("عمليات %1").arg(r)});
        }
        db::statement person(*conn, QStringLiteral("INSERT INTO person_person (company, name, family, person) "
                                                   "VALUES (?, ?, 'خانواده', ?)"));
        for (int w = 1; w <= workers; ++w)
            person.exec({company, QStringLiteral("دوزنده %1").arg(w), QStringLiteral("W%1").arg(w)});
        db::statement cut(*conn, QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, company, serial_boresh, part, "
                                                "quantity, batel) VALUES (?, '1402/02/01', ?, ?, ?, 100, 0)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, date, company, part, person, riz, "
                                                 "quantity, fee, money, serial_boresh, batel) "
                                                 "VALUES (?, '1402/02/02', ?, ?, ?, ?, 10, 187.5, 1875, ?, 0)"));
        for (int s = 1; s <= cutting_sheets(); ++s) {
            const QString code = QStringLiteral("P%1").arg(1 + s % products);
            cut.exec({s, company, s, code});
            for (int r = 1; r <= operations; ++r)
                line.exec({s, company, code, QStringLiteral("W%1").arg(1 + (s + r) % workers), QString::number(r), s});
        }
        t.commit();
        settle_after_load(*conn);
    }
};

ui::report_filters year() {
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), QStringLiteral("1402/01/01"));
    f.set_text(QStringLiteral("mdate2"), QStringLiteral("1402/12/29"));
    return f;
}

// The report as the window computes it, in turn with one hand-written
// GROUP BY per tab.
void sewing_report(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    const ui::report_filters f = year();
    const QVariantList range{company, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")};
    alternate(
        state,
        [&] {
            const ui::report_results r = compute_unit_report(report_unit::sewing, f, conn);
            return passed(state, r.size() == 3 && r[0].record_count() == cutting_sheets(),
                          "the report did not find every batch");
        },
        [&] {
            // Progress: the weighted pieces sewn per batch and product, joined to
            // the valid cutting sheets.
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT B.serial, B.date, B.serial_boresh, B.quantity, T.done FROM tolid_cloth_boresh B JOIN "
                               "(SELECT L.serial_boresh, L.part, sum(R.line2 * L.quantity) AS done FROM tolid_cloth_dokht L "
                               "JOIN tolid_cloth_dokht_riz R ON R.company = L.company AND R.part = L.part AND "
                               "CAST(R.radif AS VARCHAR(20)) = L.riz WHERE L.company = ? AND L.batel = 0 AND L.date >= ? "
                               "AND L.date <= ? GROUP BY L.serial_boresh, L.part) T ON T.serial_boresh = B.serial_boresh "
                               "AND T.part = B.part WHERE B.company = ? AND B.batel = 0 ORDER BY B.serial"),
                range + QVariantList{company}));
            // Lines: every line with its worker, its operation's name and its
            // product's name, in the tab's order. Of the forms tried, the one
            // both back ends read fastest: the names of the products and of
            // the routing's operations grouped once and joined (the embedded
            // database then reads the lines product by product, each worker
            // and operation found by its key, and sorts them once).
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT L.money, L.fee, L.quantity, L.riz, N.family, N.name, O.dokht, P.name, "
                               "L.serial_boresh, L.date, L.serial, L.person, L.part FROM tolid_cloth_dokht L "
                               "JOIN person_person N ON N.company = L.company AND N.person = L.person "
                               "JOIN (SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P "
                               "ON P.company = L.company AND P.number = L.part "
                               "LEFT JOIN (SELECT company, part, CAST(radif AS VARCHAR(20)) AS riz, min(dokht) AS dokht "
                               "FROM tolid_cloth_dokht_riz GROUP BY company, part, CAST(radif AS VARCHAR(20))) O "
                               "ON O.company = L.company AND O.part = L.part AND O.riz = L.riz "
                               "WHERE L.company = ? AND L.batel = 0 AND L.date >= ? AND L.date <= ? "
                               "ORDER BY L.person, L.serial, L.riz"),
                range));
            // Wages: the sums per worker.
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT sum(L.money), sum(L.quantity), N.name, N.family, L.person FROM tolid_cloth_dokht L CROSS JOIN "
                               "person_person N WHERE N.company = L.company AND N.person = L.person AND L.company = ? AND "
                               "L.batel = 0 AND L.date >= ? AND L.date <= ? GROUP BY L.person, N.name, N.family "
                               "ORDER BY L.person"),
                range));
            return true;
        });
}
BENCHMARK(sewing_report)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
