// The part group of the base-data transfer with 100,000 parts
// (TOLID_BENCH_ROWS), copied from company 1 to company 2 of the same
// database, in turn with one hand-written INSERT ... SELECT of the same rows
// (after the same delete, so both leave the target as they found it), on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "administration/transfer_run.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

int parts() { return bench_rows(100000); }
const QString part_label = QStringLiteral(" انبارداري - تعريف كالا");

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("base_data_copy_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        using namespace db::types;
        c.add(schema::table(QStringLiteral("stock_part"))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("name"), varchar(100))
                  .col(QStringLiteral("unit"), varchar(20))
                  .col(QStringLiteral("quantity"), numeric(15, 2), 0)
                  .col(QStringLiteral("f_quantity"), numeric(15, 2), 0)
                  .req(QStringLiteral("price"), bigint(), 0)
                  .req(QStringLiteral("last_kharid"), bigint(), 0)
                  .req(QStringLiteral("max_kharid"), bigint(), 0)
                  .req(QStringLiteral("last_sale"), bigint(), 0)
                  .req(QStringLiteral("max_sale"), bigint(), 0)
                  .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
        for (const char* t : {"stock_part_similar", "stock_part_place", "stock_part_shakhes"})
            c.add(schema::table(QString::fromLatin1(t))
                      .col(QStringLiteral("company"), tinyint())
                      .col(QStringLiteral("number"), varchar(20)));
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        db::statement add(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, unit, quantity, "
                                                "f_quantity, price, last_kharid, max_kharid, last_sale, max_sale) "
                                                "VALUES (1, ?, ?, 'kg', '5.00', '5.00', 1000, 1200, 1300, 1400, 1500)"));
        for (int i = 0; i < parts(); ++i)
            add.exec({QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("part %1").arg(i)});
        t.commit();
    }
};

// The group copied by the transfer, in turn with the hand-written copy.
void part_group(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    administration::transfer::copy_target to;
    to.source = &conn;
    to.target = &conn;
    to.source_company = 1;
    to.target_company = 2;
    auto copied = [&] {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = 2")).toInt() == parts();
    };
    alternate(
        state,
        [&](lap& t) {
            const auto r = administration::transfer::run(administration::transfer::destination::other_company, to,
                                                         {{part_label, QStringLiteral("stock_part")}},
                                                         QStringLiteral("bench"), QStringLiteral("bench"));
            t.stop();
            return passed(state, r.ok() && copied(), "the group failed");
        },
        [&](lap& t) {
            db::transaction tx(conn);
            conn.exec(QStringLiteral("DELETE FROM stock_part WHERE company = 2"));
            conn.exec(QStringLiteral(
                "INSERT INTO stock_part (company, number, name, unit, quantity, f_quantity, price, last_kharid, "
                "max_kharid, last_sale, max_sale) SELECT 2, number, name, unit, 0, 0, price, 0, 0, 0, 0 "
                "FROM stock_part WHERE company = 1"));
            tx.commit();
            t.stop();
            return passed(state, copied(), "the hand-written copy failed");
        });
    state.SetItemsProcessed(state.iterations() * parts());
}
BENCHMARK(part_group)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
