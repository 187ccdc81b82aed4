// The widening of a company's project codes from three to five digits over
// 40 tables that refer to projects, holding TOLID_BENCH_ROWS rows in all
// (1,000,000 by default; half of them the company's, codes of three
// characters), in turn with one hand-written UPDATE per table on the same
// data, on the back end named by TOLID_TEST_DB (postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER, as in the tests).
#include "bench_database.h"
#include "paired_rounds.h"
#include "base_data/code_widening.h"
#include "partners/projects/project_logic.h"
#include "partners/projects/project_tables.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <algorithm>

namespace {

constexpr int company = 1;

QStringList bench_tables() {
    QStringList out;
    for (int i = 0; i < 40; ++i)
        out << QStringLiteral("bench_projects_%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// The tables with the project table last.
QStringList all_tables() { return bench_tables() << QStringLiteral("projeh"); }

void fill(db::connection& conn, int rows) {
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    projects::declare_project_tables(c);
    for (const QString& t : bench_tables())
        c.add(schema::table(t)
                  .col(QStringLiteral("serial"), db::types::bigint())
                  .col(QStringLiteral("projeh"), db::types::varchar(5), QString())
                  .col(QStringLiteral("company"), db::types::tinyint()));
    schema::ensure_schema(conn, c);
    db::transaction t(conn);
    const int per_table = std::max(1, rows / 40);
    for (const QString& table : bench_tables()) {
        db::statement insert(conn, QStringLiteral("INSERT INTO ") + table +
                                       QStringLiteral(" (serial, projeh, company) VALUES (?, ?, ?)"));
        for (int i = 0; i < per_table; ++i)
            insert.exec({i, QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')), i % 2 ? company : 2});
    }
    for (int i = 0; i < 1000; ++i)
        conn.exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, company) VALUES (?, ?, ?)"),
                  {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("p%1").arg(i), company});
    t.commit();
}

// Back to three characters, so that both runs find the same work.
void narrow(db::connection& conn) {
    db::transaction t(conn);
    for (const QString& table : all_tables()) {
        const QString column = table == QLatin1String("projeh") ? QStringLiteral("projeh_code") : QStringLiteral("projeh");
        conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = substr(") +
                      column + QStringLiteral(", 3) WHERE length(") + column + QStringLiteral(") = 5"));
    }
    t.commit();
}

struct widening_database : throwaway_database {
    int rows = bench_rows(1000000);
    widening_database() : throwaway_database(QStringLiteral("project_widening_bench_db")) {
        fill(*conn, rows);
        settle_after_load(*conn);
    }
};

// The company's rows of one table that hold a widened code.
qint64 widened(db::connection& conn) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM bench_projects_00 WHERE company = ? AND length(projeh) = 5"),
                       {company})
        .toLongLong();
}

// The widening as the project card runs it, in turn with one hand-written
// UPDATE per table; each narrowed back afterwards, untimed.
void widening(benchmark::State& state) {
    widening_database& d = kept<widening_database>();
    db::connection& conn = *d.conn;
    const qint64 expected = conn.scalar(QStringLiteral("SELECT count(*) FROM bench_projects_00 WHERE company = ?"), {company})
                                .toLongLong();
    auto widened_and_narrowed = [&](lap& t) {
        t.stop();
        const bool all = widened(conn) == expected;
        narrow(conn);
        if (!all)
            state.SkipWithError("a code was not widened");
        return all;
    };
    alternate(
        state,
        [&](lap& t) {
            base_data::widen_codes(conn, projects::project_codes(), company);
            return widened_and_narrowed(t);
        },
        [&](lap& t) {
            db::transaction tx(conn);
            for (const QString& table : all_tables()) {
                const QString column =
                    table == QLatin1String("projeh") ? QStringLiteral("projeh_code") : QStringLiteral("projeh");
                conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                              QStringLiteral(" = '00' || ") + column + QStringLiteral(" WHERE company = ? AND length(") +
                              column + QStringLiteral(") = 3"),
                          {company});
            }
            tx.commit();
            return widened_and_narrowed(t);
        });
    state.counters["rows"] = d.rows;
}
BENCHMARK(widening)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
