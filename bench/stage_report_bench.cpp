// The washing unit's report (its detail, product and wage tabs) over
// 100,000 washing lines (TOLID_BENCH_ROWS), as the report window computes
// it, in turn with one hand-written GROUP BY per tab over the same rows, on
// the embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "garment/stage/stage_tables.h"
#include "garment/unit_reports/stage_unit_reports.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace garment;

constexpr int company = 1;
int lines() { return bench_rows(100000); }
constexpr int per_sheet = 10;  // lines per washing sheet
constexpr int products = 20;
constexpr int workers = 100;

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("stage_report_bench_db"), company) {
        fill();
        settle_after_load(*conn);
    }

    // Twenty products, a hundred workers, washing sheets of ten lines each
    // over the year, two machine and three washing kinds, three colours and
    // four sizes.
    void fill() {
        db::transaction t(*conn);
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                                                 "VALUES (?, ?, ?, 1, 1)"));
        for (int p = 1; p <= products; ++p)
            part.exec({company, QStringLiteral("P%1").arg(p), QStringLiteral("محصول %1").arg(p)});
        db::statement person(*conn, QStringLiteral("INSERT INTO person_person (company, name, family, person) "
                                                   "VALUES (?, ?, 'خانواده', ?)"));
        for (int w = 1; w <= workers; ++w)
            person.exec({company, QStringLiteral("شوينده %1").arg(w), QStringLiteral("W%1").arg(w, 3, 10, QLatin1Char('0'))});
        const QStringList colours{QStringLiteral("آبي"), QStringLiteral("سبز"), QStringLiteral("مشكي")};
        const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")};
        db::statement line(*conn, QStringLiteral("INSERT INTO tolid_cloth_wash (serial, date, company, part, person, cargah, "
                                                 "color, size, no_machine, no_wash, quantity, fee, money, batel, radif, "
                                                 "serial_boresh) VALUES (?, ?, ?, ?, ?, 'کارگاه 1', ?, ?, ?, ?, ?, 100.4, ?, "
                                                 "0, ?, ?)"));
        for (int i = 0; i < lines(); ++i) {
            const int sheet = 1 + i / per_sheet;
            const int day = 1 + sheet % 28, month = 1 + sheet % 12;
            const QString quantity = QStringLiteral("%1.5").arg(1 + i % 7);
            line.exec({sheet, QStringLiteral("1402/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')),
                       company, QStringLiteral("P%1").arg(1 + i % products),
                       QStringLiteral("W%1").arg(1 + i % workers, 3, 10, QLatin1Char('0')), colours[i % 3], sizes[i % 4],
                       QStringLiteral("ماشين %1").arg(1 + i % 2), QStringLiteral("شستشو %1").arg(1 + i % 3), quantity,
                       (1 + i % 7) * 100 + 50, 1 + i % per_sheet, 1 + sheet % 500});
        }
        t.commit();
    }
};

const stage& washing() { return *stage_of(QStringLiteral("tolid_cloth_wash")); }

// The report as the window computes it, in turn with one hand-written
// GROUP BY per tab.
void washing_report(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), QStringLiteral("1402/01/01"));
    f.set_text(QStringLiteral("mdate2"), QStringLiteral("1402/12/29"));
    const QVariantList range{company, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")};
    // The lines first, each finding its product and worker by key, as a
    // hand-written statement over a large company must.
    const QString names =
        QStringLiteral("(SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P");
    const QString of_lines = QStringLiteral(" WHERE B.company = ? AND B.batel = 0 AND B.date >= ? AND B.date <= ? AND ");
    alternate(
        state,
        [&] {
            const ui::report_results r = compute_stage_report(washing(), f, conn);
            const bool whole =
                r.size() == 3 && r[0].record_count() == lines() && r[2].record_count() == std::min(workers, lines());
            return passed(state, whole, "the report did not find every line");
        },
        [&] {
            // Detail: every line with its product and worker, in sheet order.
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT B.*, P.name, N.name, N.family FROM tolid_cloth_wash B CROSS JOIN ") + names +
                    QStringLiteral(" CROSS JOIN person_person N") + of_lines +
                    QStringLiteral("P.company = B.company AND P.number = B.part AND N.company = B.company AND "
                                   "N.person = B.person ORDER BY B.serial, B.radif"),
                range));
            // Products: the pieces per product, colour, size and kinds.
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT B.color, B.size, B.part, B.no_machine, B.no_wash, P.name, sum(B.quantity) FROM "
                               "tolid_cloth_wash B CROSS JOIN ") +
                    names + of_lines +
                    QStringLiteral("P.company = B.company AND P.number = B.part GROUP BY B.color, B.size, B.part, "
                                   "B.no_machine, B.no_wash, P.name ORDER BY B.part"),
                range));
            // Wages: pieces and pieces times fee per worker.
            benchmark::DoNotOptimize(conn.query(
                QStringLiteral("SELECT N.person, N.name, N.family, sum(B.quantity), sum(B.quantity * B.fee) FROM "
                               "tolid_cloth_wash B CROSS JOIN person_person N") +
                    of_lines +
                    QStringLiteral("N.company = B.company AND N.person = B.person GROUP BY N.person, N.family, N.name "
                                   "ORDER BY N.person"),
                range));
            return true;
        });
}
BENCHMARK(washing_report)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
