// The caller-ID register's search over TOLID_BENCH_ROWS recorded calls
// (100,000 by default) of one year, a tenth of them from the numbers of
// 2,000 partners, each call listed with the name of the partner holding its
// number, and the best hand-written statement of the same calls and
// names, in turn, for the whole year and for one day, on the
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

#include <QHash>
#include <algorithm>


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
    settle_after_load(conn);
}

struct calls_database : throwaway_database {
    int rows = bench_rows(100000);
    calls_database() : throwaway_database(QStringLiteral("caller_id_bench_db")) { fill(*conn, rows); }
};

// The names of the partners holding a number, as the register shows them.
const QString holder_name = QStringLiteral(
    "min(trim(coalesce(f.family, '') || ' ' || coalesce(f.name, '') || ' ' || coalesce(f.laghab, '')))");
const QString holders = QStringLiteral(
    " FROM file_person_tel p JOIN file_person f ON f.serial = p.serial AND f.company = p.company ");

// The best hand-written statement of the same calls with the same names,
// on the indexes the tables carry (calls by company and date, numbers by
// company and number): a day's few hundred calls look each number up by
// its index. Over the year a join with the partners' grouped numbers ran
// past the statement's time limit on PostgreSQL's fresh tables, so there
// the calls and the names are read by two statements and the names matched
// to the calls by their numbers.
QString bare_statement(const db::connection& conn, bool one_day) {
    return QStringLiteral("SELECT t.khat, t.date, t.time, t.tel, t.situation, t.delay, t.attach, t.company, t.person, "
                          "t.delay_minute, t.delay_second, t.delay / 60, t.delay - (t.delay / 60) * 60, ") +
           (one_day ? QStringLiteral("coalesce((SELECT ") + holder_name + holders +
                          QStringLiteral("WHERE p.company = t.company AND p.tel = t.tel), '')")
                    : QStringLiteral("''")) +
           QStringLiteral(" FROM telephone t WHERE t.company = ? AND t.date >= ? AND t.date <= ? ORDER BY ") +
           conn.sql().code(QStringLiteral("t.date")) + QStringLiteral(" DESC, ") +
           conn.sql().code(QStringLiteral("t.time")) + QStringLiteral(" DESC");
}

db::row_set bare_search(db::connection& conn, const QString& statement, bool one_day, const QVariantList& params) {
    db::row_set calls = conn.query(statement, params);
    if (one_day)
        return calls;
    QHash<QString, QString> names;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT p.tel, ") + holder_name + holders +
                                                QStringLiteral("WHERE p.company = ? AND p.tel IS NOT NULL GROUP BY p.tel"),
                                            {company})
                                     .rows())
        names.insert(r.value(0).toString(), r.value(1).toString());
    const QStringList columns = calls.column_names();
    std::vector<QVariantList> rows = std::move(calls).rows();
    for (QVariantList& r : rows)
        if (const auto n = names.constFind(r[3].toString()); n != names.cend())
            r[13] = *n;
    return db::row_set::of(columns, std::move(rows));
}

// The register's search from `from` to `to`, in turn with the bare
// statement of the same calls and names.
void compare(benchmark::State& state, const QString& from, const QString& to) {
    db::connection& conn = *kept<calls_database>().conn;
    automation::caller_search s;
    s.from = from;
    s.to = to;
    const bool one_day = from == to;
    const QString bare = bare_statement(conn, one_day);
    const QVariantList params = {company, from, to};
    db::row_set listed, bare_rows;
    alternate(
        state,
        [&] {
            listed = automation::caller_rows(conn, company, s);
            return true;
        },
        [&] {
            bare_rows = bare_search(conn, bare, one_day, params);
            return true;
        });
    // The same calls with the same names: calls of one minute stand in
    // either order, as the register orders by the day and the minute only.
    const auto calls_of = [](const db::row_set& found) {
        std::vector<QStringList> calls;
        calls.reserve(found.rows().size());
        for (const QVariantList& r : found.rows())
            calls.push_back({r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                             r.value(13).toString()});
        std::sort(calls.begin(), calls.end(), [](const QStringList& x, const QStringList& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
        });
        return calls;
    };
    const auto a = calls_of(listed);
    const auto b = calls_of(bare_rows);
    // The order of the days and minutes is the register's own.
    bool same = a == b && listed.rows().size() == bare_rows.rows().size();
    for (std::size_t i = 1; same && i < listed.rows().size(); ++i) {
        const QVariantList& before = listed.rows()[i - 1];
        const QVariantList& now = listed.rows()[i];
        same = std::pair(before.value(1).toString(), before.value(2).toString()) >=
               std::pair(now.value(1).toString(), now.value(2).toString());
    }
    if (!same)
        state.SkipWithError("the search did not list the calls and names the bare statement finds");
    state.counters["calls"] = static_cast<double>(a.size());
}

void year(benchmark::State& state) { compare(state, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")); }
BENCHMARK(year)->Apply(in_rounds<10>);

void day(benchmark::State& state) { compare(state, QStringLiteral("1402/05/05"), QStringLiteral("1402/05/05")); }
BENCHMARK(day)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
