// Database layer and schema set-up figures, on the back end named by
// TOLID_TEST_DB (sqlite by default; postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER, as in the tests).
#include "bench_database.h"
#include "paired_rounds.h"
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
struct bench_db : throwaway_database {
    bench_db() : throwaway_database(QStringLiteral("tolid_bench")) {}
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

// The up-to-date check of the whole catalogue against the back end's own
// catalogue reads it cannot do without: every table's columns and every
// index, read once each.
void ensure_schema_up_to_date(benchmark::State& state) {
    bench_db b;
    const schema::catalogue c = big_catalogue();
    schema::ensure_schema(*b.conn, c);
    db::connection& conn = *b.conn;
    alternate(
        state,
        [&] {
            if (!schema::ensure_schema(conn, c).changed())
                return true;
            state.SkipWithError("the second run changed something");
            return false;
        },
        [&] {
            benchmark::DoNotOptimize(conn.sql().all_columns(conn));
            benchmark::DoNotOptimize(conn.sql().all_indexes(conn));
            return true;
        });
}
BENCHMARK(ensure_schema_up_to_date)->Apply(in_rounds<10>);

int bulk_rows() { return bench_rows(100000); }

void create_bulk_table(db::connection& conn) {
    conn.exec_direct(QStringLiteral("DROP TABLE IF EXISTS bulk"));
    conn.exec_direct(QStringLiteral("CREATE TABLE bulk (company smallint, serial bigint, name varchar(50), amount numeric(20,6))"));
}

// The layer's prepared insert of the rows in one transaction, against the
// bare driver's; each into a table made afresh, untimed.
void bulk_insert(benchmark::State& state) {
    bench_db b;
    const int rows = bulk_rows();
    alternate(
        state,
        [&](lap& t) {
            create_bulk_table(*b.conn);
            t.restart();
            db::transaction tx(*b.conn);
            db::statement insert(*b.conn, QStringLiteral("INSERT INTO bulk (company, serial, name, amount) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < rows; ++i)
                insert.exec({1, i, QStringLiteral("قطعه %1").arg(i), i * 1.5});
            tx.commit();
            return true;
        },
        [&](lap& t) {
            create_bulk_table(*b.conn);
            t.restart();
            QSqlDatabase raw = b.conn->handle();
            raw.transaction();
            QSqlQuery q(raw);
            q.prepare(QStringLiteral("INSERT INTO bulk (company, serial, name, amount) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < rows; ++i) {
                q.bindValue(0, 1);
                q.bindValue(1, i);
                q.bindValue(2, QStringLiteral("قطعه %1").arg(i));
                q.bindValue(3, i * 1.5);
                if (!q.exec()) {
                    state.SkipWithError("the bare insert failed");
                    return false;
                }
            }
            return raw.commit();
        });
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(bulk_insert)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
