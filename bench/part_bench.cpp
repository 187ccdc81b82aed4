// Opening the part editor on a company of 50,000 and of 500,000 parts, on the embedded
// database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "bench_settings.h"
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
#include "widget_bench_main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int company = 1;

void open_part_editor(benchmark::State& state) {
    const int part_count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    auto conn = std::make_unique<db::connection>(bench_settings(dir.path()), QStringLiteral("part_bench"));
    const QString database = QStringLiteral("part_bench_db");
    if (conn->kind() == db::backend::postgres && conn->database_exists(database))
        conn->drop_database(database);
    conn->open_database(database);
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    base_data::declare_base_data_tables(c);
    stock::declare_stock_tables(c);
    schema::ensure_schema(*conn, c);
    {
        db::transaction t(*conn);
        db::statement insert(*conn, QStringLiteral("INSERT INTO stock_part (number, name, unit, company) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < part_count; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("part %1").arg(i),
                         QStringLiteral("u"), company});
        t.commit();
    }
    startup::login_state_mut().active_company = company;
    startup::to_show().part_to_show.clear();
    for (auto _ : state) {
        stock::stock_part editor(conn.get());
        benchmark::DoNotOptimize(editor.loaded_code());
    }
    conn->close();
    if (conn->kind() == db::backend::postgres)
        conn->drop_database(database);
}
BENCHMARK(open_part_editor)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
