// Opening the part editor on a company of 50,000 and of 500,000 parts
// (TOLID_BENCH_ROWS and ten times as many), in turn with the bare read of
// the part it opens on, on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "bench_database.h"
#include "base_data/list_tables.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_part.h"
#include "stock/stock_tables.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int company = 1;

// One database per size, filled once for every run of both sides: the
// server's statistics as its autovacuum leaves them after a load.
struct part_database : throwaway_database {
    explicit part_database(int part_count) : throwaway_database(QStringLiteral("part_bench_db_%1").arg(part_count)) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        stock::declare_stock_tables(c);
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        db::statement insert(*conn, QStringLiteral("INSERT INTO stock_part (number, name, unit, company) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < part_count; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("part %1").arg(i),
                         QStringLiteral("u"), company});
        t.commit();
        settle_after_load(*conn);
    }
};

// The databases of every size, kept for the run.
struct part_databases {
    std::map<int, std::unique_ptr<part_database>> of_size;
};

part_database& database(int part_count) {
    auto& d = kept<part_databases>().of_size[part_count];
    if (!d)
        d = std::make_unique<part_database>(part_count);
    return *d;
}

// The user's path: the editor made and opened on the company's largest
// code; against the best the back end does for what the opening needs of
// the parts: the row of the largest code, read by the code-ordered index.
void open_part_editor(benchmark::State& state) {
    db::connection& conn = *database(static_cast<int>(state.range(0))).conn;
    startup::login_state_mut().active_company = company;
    startup::to_show().part_to_show.clear();
    const QString sql = QStringLiteral("SELECT * FROM stock_part WHERE company = ? ORDER BY ") +
                        conn.sql().code(QStringLiteral("number")) + QStringLiteral(" DESC LIMIT 1");
    alternate(
        state,
        [&] {
            stock::stock_part editor(&conn);
            benchmark::DoNotOptimize(editor.loaded_code());
            return true;
        },
        [&] {
            benchmark::DoNotOptimize(conn.query(sql, {company}));
            return true;
        });
}
BENCHMARK(open_part_editor)->Arg(bench_rows(50000))->Arg(10 * bench_rows(50000))->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
