// The use check of a partner used nowhere, over the 25 places holding one
// million document rows in all (TOLID_BENCH_ROWS), in turn with the 25 bare
// existence queries on the same tables, on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "bench_database.h"
#include "paired_rounds.h"
#include "partners/person/person_use.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int company = 1;
int document_rows() { return bench_rows(1000000); }
const QString unused_code = QStringLiteral("99999");

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("person_use_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        partners::declare_person_card_tables(c);
        partners::declare_person_use_tables(c);
        schema::ensure_schema(*conn, c);
        fill();
        settle_after_load(*conn);
    }

    // Each place gets its share of the rows, every referring column holding
    // another partner's code and every further condition met.
    void fill() {
        const auto& places = partners::person_use_places();
        std::map<QString, std::map<QString, QVariant>> columns;  // table -> column -> value (empty: a code)
        std::map<QString, int> shares;
        for (const partners::use_place& p : places) {
            for (const QString& column : p.columns)
                columns[p.table][column] = QVariant();
            for (const auto& [column, value] : p.fixed)
                columns[p.table][column] = value;
            if (!p.kind_column.isEmpty())
                columns[p.table][p.kind_column] = 1;
            ++shares[p.table];
        }
        const int per_place = std::max(1, document_rows() / static_cast<int>(places.size()));
        db::transaction t(*conn);
        for (const auto& [table, values] : columns) {
            QStringList names{QStringLiteral("company")};
            QStringList marks{QStringLiteral("?")};
            for (const auto& [column, value] : values) {
                names << column;
                marks << QStringLiteral("?");
            }
            db::statement insert(*conn, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                            marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
            const int rows = per_place * shares[table];
            for (int i = 0; i < rows; ++i) {
                QVariantList row{company};
                const QString code = QStringLiteral("%1").arg(i % 50000, 5, 10, QLatin1Char('0'));
                for (const auto& [column, value] : values)
                    row << (value.isValid() ? value : QVariant(code));
                insert.exec(row);
            }
        }
        t.commit();
    }
};

// The use check of a partner used nowhere, in turn with the bare existence
// queries of every place.
void use_check_of_an_unused_partner(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    std::vector<std::pair<QString, QVariantList>> queries;
    for (const partners::use_place& p : partners::person_use_places()) {
        QStringList any;
        QVariantList values{company};
        for (const QString& column : p.columns) {
            any << column + QStringLiteral(" = ?");
            values << unused_code;
        }
        QString sql = QStringLiteral("SELECT 1 FROM ") + p.table + QStringLiteral(" WHERE company = ? AND (") +
                      any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        for (const auto& [column, value] : p.fixed) {
            sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
            values << value;
        }
        queries.emplace_back(sql + conn.sql().top(1), values);
    }
    alternate(
        state,
        [&] {
            if (!partners::person_in_use(conn, partners::legal_persons(), unused_code, company))
                return true;
            state.SkipWithError("the unused partner was found in use");
            return false;
        },
        [&] {
            for (const auto& [sql, values] : queries)
                benchmark::DoNotOptimize(conn.query(sql, values).record_count());
            return true;
        });
}
BENCHMARK(use_check_of_an_unused_partner)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
