// The layer's reading of rows: 300,000 sewing lines (TOLID_BENCH_ROWS)
// read through db::connection::query into a row set, in turn with a bare
// forward-only QSqlQuery loop reading the same columns of the same
// statement into the same kind of values (a NULL as QVariant(), a numeric
// the server gives as text as the exact decimal it is), every row kept. On
// the embedded database, or the server TOLID_TEST_DB=postgres names
// (TOLID_TEST_PGHOST, TOLID_TEST_PGUSER), as the tests.
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int company = 1;
int lines() { return bench_rows(300000); }

const QString statement = QStringLiteral(
    "SELECT money, fee, quantity, riz, serial_boresh, date, serial, person, part FROM tolid_cloth_dokht "
    "WHERE company = ? AND batel = 0 ORDER BY serial, riz");

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("row_reading_bench_db"), company) {
        db::transaction t(*conn);
        db::statement line(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, date, company, part, person, riz, "
                                                 "quantity, fee, money, serial_boresh, batel) "
                                                 "VALUES (?, '1402/02/02', ?, ?, ?, ?, ?, 187.5, ?, ?, 0)"));
        for (int i = 0; i < lines(); ++i) {
            const int sheet = 1 + i / 15;
            line.exec({sheet, company, QStringLiteral("P%1").arg(1 + sheet % 10), QStringLiteral("W%1").arg(1 + i % 50),
                       QString::number(1 + i % 15), 1 + i % 17, QStringLiteral("%1.25").arg(1875 + i % 1000), sheet});
        }
        t.commit();
        settle_after_load(*conn);
    }
};

// The bare loop: the statement prepared forward-only, numerics asked as
// their decimal text, each row's values into a list of its own.
std::vector<QVariantList> bare_read(QSqlDatabase h) {
    QSqlQuery q(h);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.prepare(statement);
    q.addBindValue(company);
    std::vector<QVariantList> rows;
    if (!q.exec())
        return rows;
    const QSqlRecord record = q.record();
    const int columns = record.count();
    std::vector<bool> exact(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        exact[static_cast<std::size_t>(c)] = record.field(c).metaType().id() == QMetaType::Double;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            QVariant v = q.value(c);
            if (v.isNull())
                v = QVariant();
            else if (exact[static_cast<std::size_t>(c)] && v.metaType().id() == QMetaType::QString)
                v = db::decimal::from_text(*static_cast<const QString*>(v.constData())).to_variant();
            row.push_back(std::move(v));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void row_reading(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    alternate(
        state,
        [&] {
            const db::row_set rows = conn.query(statement, {company});
            return passed(state, rows.record_count() == lines(), "the layer did not read every line");
        },
        [&] {
            const std::vector<QVariantList> rows = bare_read(conn.handle());
            return passed(state, static_cast<int>(rows.size()) == lines(), "the bare loop did not read every line");
        });
    state.counters["rows"] = lines();
}
BENCHMARK(row_reading)->Apply(in_rounds<7>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
