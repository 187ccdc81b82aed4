// Database layer and schema set-up figures, on the back end named by
// TOLID_TEST_DB (sqlite by default; postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER, as in the tests).
#include "bench_database.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/ensure_schema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A fresh database for one benchmark.
struct bench_db {
    QTemporaryDir dir;
    std::unique_ptr<db::connection> conn;
    QString name = QStringLiteral("tolid_bench");
    bench_db() {
        conn = std::make_unique<db::connection>(bench_settings(dir.path()));
        if (conn->kind() == db::backend::postgres) {
            conn->drop_database(name);
        }
        conn->open_database(name);
    }
    ~bench_db() {
        conn->close();
        conn->drop_database(name);
    }
};

schema::catalogue big_catalogue() {
    using namespace db::types;
    schema::catalogue c;
    for (int t = 0; t < 400; ++t) {
        schema::table table(QStringLiteral("bench_table_%1").arg(t));
        table.req(QStringLiteral("company"), smallint(), 1);
        table.req(QStringLiteral("serial"), bigint(), 0);
        for (int col = 2; col < 15; ++col) {
            if (col % 3 == 0)
                table.req(QStringLiteral("amount_%1").arg(col), numeric(20, 6), 0);
            else
                table.req(QStringLiteral("name_%1").arg(col), varchar(50), QString());
        }
        table.idx(QStringLiteral("key"), {QStringLiteral("company"), QStringLiteral("serial")});
        c.add(table);
    }
    return c;
}

void ensure_schema_up_to_date(benchmark::State& state) {
    bench_db b;
    const schema::catalogue c = big_catalogue();
    schema::ensure_schema(*b.conn, c);
    for (auto _ : state) {
        const schema::change_report r = schema::ensure_schema(*b.conn, c);
        if (r.changed())
            state.SkipWithError("the second run changed something");
    }
}
BENCHMARK(ensure_schema_up_to_date)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int bulk_rows = 100000;

void create_bulk_table(db::connection& conn) {
    conn.exec_direct(QStringLiteral("DROP TABLE IF EXISTS bulk"));
    conn.exec_direct(QStringLiteral("CREATE TABLE bulk (company smallint, serial bigint, name varchar(50), amount numeric(20,6))"));
}

void bulk_insert_layer(benchmark::State& state) {
    bench_db b;
    for (auto _ : state) {
        state.PauseTiming();
        create_bulk_table(*b.conn);
        state.ResumeTiming();
        db::transaction tx(*b.conn);
        db::statement insert(*b.conn, QStringLiteral("INSERT INTO bulk (company, serial, name, amount) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < bulk_rows; ++i)
            insert.exec({1, i, QStringLiteral("قطعه %1").arg(i), i * 1.5});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * bulk_rows);
}
BENCHMARK(bulk_insert_layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void bulk_insert_raw_driver(benchmark::State& state) {
    bench_db b;
    for (auto _ : state) {
        state.PauseTiming();
        create_bulk_table(*b.conn);
        state.ResumeTiming();
        QSqlDatabase raw = b.conn->handle();
        raw.transaction();
        QSqlQuery q(raw);
        q.prepare(QStringLiteral("INSERT INTO bulk (company, serial, name, amount) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < bulk_rows; ++i) {
            q.bindValue(0, 1);
            q.bindValue(1, i);
            q.bindValue(2, QStringLiteral("قطعه %1").arg(i));
            q.bindValue(3, i * 1.5);
            q.exec();
        }
        raw.commit();
    }
    state.SetItemsProcessed(state.iterations() * bulk_rows);
}
BENCHMARK(bulk_insert_raw_driver)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
