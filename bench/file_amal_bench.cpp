// The voucher tab of the partner activity summary for a partner with
// TOLID_BENCH_ROWS final voucher lines (100,000 by default) among as many
// lines of other partners, and the listing routine's bare statement (the
// same lines and columns, hand-written, without its totals or the combined
// list's lines) on the same data, in turn, on the back end named by
// TOLID_TEST_DB (postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER, as in
// the tests).
#include "bench_database.h"
#include "paired_rounds.h"
#include "partners/operations/file_amal_logic.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"


namespace {

constexpr int company = 1;

void fill(db::connection& conn, int rows) {
    schema::catalogue c;
    schema::declare_listing_tables(c);
    partner_ops::declare_file_amal_tables(c);
    c.add(schema::table(QStringLiteral("hasab_hasab")).col(QStringLiteral("person"), db::types::varchar(10)));
    c.add(schema::table(QStringLiteral("file_person"))
              .col(QStringLiteral("serial"), db::types::varchar(10))
              .col(QStringLiteral("name"), db::types::varchar(50))
              .col(QStringLiteral("family"), db::types::varchar(50))
              .col(QStringLiteral("company"), db::types::tinyint()));
    schema::ensure_schema(conn, c);
    db::transaction t(conn);
    for (int a = 0; a < 200; ++a)
        conn.exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, person, number5, company) VALUES (?, ?, ?, ?, ?)"),
                  {QStringLiteral("%1").arg(1000 + a), QStringLiteral("account %1").arg(a),
                   a == 0 ? QStringLiteral("00001") : QString(), QStringLiteral("%1").arg(1000 + a), company});
    db::statement head(conn, QStringLiteral("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (?, '1', ?, ?)"));
    db::statement line(conn, QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number4, number5, debit, credit, "
                                            "explain, company) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Two lines per voucher: one on the partner's account, one on another.
    for (int i = 0; i < rows; ++i) {
        head.exec({i, QStringLiteral("1402/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                   company});
        line.exec({i, QStringLiteral("1101"), QStringLiteral("1000"), i, 0, QStringLiteral("line %1").arg(i), company});
        line.exec({i, QStringLiteral("1102"), QStringLiteral("%1").arg(1001 + i % 199), 0, i, QString(), company});
    }
    t.commit();
    settle_after_load(conn);
}

struct voucher_database : throwaway_database {
    int rows = bench_rows(100000);
    voucher_database() : throwaway_database(QStringLiteral("file_amal_bench_db")) { fill(*conn, rows); }
};

// The voucher tab, in turn with the routine's bare statement.
void voucher_tab(benchmark::State& state) {
    voucher_database& d = kept<voucher_database>();
    db::connection& conn = *d.conn;
    const QString from = QStringLiteral("1402/01/01"), to = QStringLiteral("1402/12/29");
    const QString name = QStringLiteral(
        "coalesce((SELECT max(x.name) FROM hasab_hasab x WHERE x.number = %1 AND x.company = s.company), '')");
    const QString bare_sql =
        QStringLiteral("SELECT sr.credit, sr.debit, sr.explain, sr.projeh, sr.center, ") + name.arg(QStringLiteral("sr.number5")) +
        QStringLiteral(" AS taf_name, ") + name.arg(QStringLiteral("sr.number4")) +
        QStringLiteral(" AS hasab_name, sr.number5, sr.number4 AS hasab, s.date, s.serial "
                       "FROM hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company "
                       "WHERE s.company = ? AND s.final = '1' AND s.date BETWEEN ? AND ? AND sr.number5 = ? "
                       "ORDER BY s.date, s.serial");
    int listed = 0, bare_rows = 0;
    alternate(
        state,
        [&] {
            const partner_ops::file_tab_result r =
                partner_ops::query_file_tab(conn, 1, {}, QStringLiteral("00001"), from, to, company);
            listed = r.shown.rows.record_count();
            return true;
        },
        [&] {
            bare_rows = conn.query(bare_sql, {company, from, to, QStringLiteral("1000")}).record_count();
            return true;
        });
    if (listed < bare_rows || bare_rows != d.rows)
        state.SkipWithError("the tab did not list every line of the partner");
    state.counters["listed"] = listed;
    state.counters["bare_rows"] = bare_rows;
}
BENCHMARK(voucher_tab)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
