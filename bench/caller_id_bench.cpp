// The caller-ID register's search over TOLID_BENCH_ROWS recorded calls
// (100,000 by default) of one year, a tenth of them from the numbers of
// 2,000 partners, each call listed with the name of the partner holding its
// number, and the bare statement of the same calls and columns without
// the partner's name, in turn, for the whole year and for one day, on the
// back end named by TOLID_TEST_DB (postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER, as in the tests).
#include "automation/secretary/caller_id.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"


namespace {

constexpr int company = 1;
constexpr int partners = 2000;

QString date_of(int i) {
    return QStringLiteral("1402/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 29, 2, 10, QLatin1Char('0'));
}

void fill(db::connection& conn, int rows) {
    schema::catalogue c;
    automation::declare_caller_id_tables(c);
    c.add(schema::table(QStringLiteral("file_person"))
              .col(QStringLiteral("serial"), db::types::varchar(10))
              .col(QStringLiteral("name"), db::types::varchar(50))
              .col(QStringLiteral("family"), db::types::varchar(50))
              .col(QStringLiteral("laghab"), db::types::varchar(50))
              .col(QStringLiteral("company"), db::types::tinyint())
              .idx(QStringLiteral("serial"), {QStringLiteral("serial"), QStringLiteral("company")}));
    schema::ensure_schema(conn, c);
    db::transaction t(conn);
    db::statement person(conn, QStringLiteral("INSERT INTO file_person (serial, name, family, laghab, company) "
                                              "VALUES (?, ?, ?, '', ?)"));
    db::statement phone(conn, QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                             "VALUES (?, ?, '', ?, 0)"));
    for (int p = 0; p < partners; ++p) {
        const QString serial = QStringLiteral("%1").arg(p + 1, 5, 10, QLatin1Char('0'));
        person.exec({serial, QStringLiteral("name %1").arg(p), QStringLiteral("family %1").arg(p), company});
        phone.exec({serial, QStringLiteral("021%1").arg(p, 7, 10, QLatin1Char('0')), company});
    }
    db::statement call(conn, QStringLiteral("INSERT INTO telephone (khat, date, time, tel, situation, delay, attach, "
                                            "company) VALUES (?, ?, ?, ?, ?, ?, '', ?)"));
    for (int i = 0; i < rows; ++i) {
        const QString tel = i % 10 == 0 ? QStringLiteral("021%1").arg(i % partners, 7, 10, QLatin1Char('0'))
                                        : QStringLiteral("09%1").arg(i, 9, 10, QLatin1Char('0'));
        call.exec({QStringLiteral("L%1").arg(i % 4), date_of(i),
                   QStringLiteral("%1:%2").arg(8 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                   tel, i % 2 ? QStringLiteral("IN") : QStringLiteral("OUT"), i % 600, company});
    }
    t.commit();
}

struct calls_database : throwaway_database {
    int rows = bench_rows(100000);
    calls_database() : throwaway_database(QStringLiteral("caller_id_bench_db")) { fill(*conn, rows); }
};

// The register's search from `from` to `to`, in turn with the bare
// statement of the same calls.
void compare(benchmark::State& state, const QString& from, const QString& to) {
    db::connection& conn = *kept<calls_database>().conn;
    automation::caller_search s;
    s.from = from;
    s.to = to;
    int listed = 0, bare_rows = 0;
    alternate(
        state,
        [&] {
            listed = automation::caller_rows(conn, company, s).record_count();
            return true;
        },
        [&] {
            bare_rows = conn.query(QStringLiteral("SELECT khat, date, time, tel, situation, delay, attach, company, person, "
                                                  "delay_minute, delay_second FROM telephone WHERE company = ? "
                                                  "AND date >= ? AND date <= ? ORDER BY date DESC, time DESC"),
                                   {company, from, to})
                            .record_count();
            return true;
        });
    if (listed != bare_rows)
        state.SkipWithError("the search did not list the calls the bare statement finds");
    state.counters["calls"] = listed;
}

void year(benchmark::State& state) { compare(state, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")); }
BENCHMARK(year)->Apply(in_rounds<10>);

void day(benchmark::State& state) { compare(state, QStringLiteral("1402/05/05"), QStringLiteral("1402/05/05")); }
BENCHMARK(day)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
