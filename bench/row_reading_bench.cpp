// The layer's reading of rows on the server: 300,000 sewing lines
// (TOLID_BENCH_ROWS) read through db::connection::query into a row set, in
// turn with a bare libpq loop reading the same columns of the same statement
// into the same values (a NULL as QVariant(), a numeric as the exact decimal
// it is), every row kept. On the server TOLID_TEST_DB=postgres names
// (TOLID_TEST_PGHOST, TOLID_TEST_PGUSER), as the tests; on the embedded
// database, whose reading is its driver's, the bare side is the driver's
// forward-only loop.
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdlib>
#include <libpq-fe.h>
#include <optional>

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

// On the server, the bare loop: what a program that reads these rows itself must do at the
// least. One trip (the statement and its value sent together, the server
// plans it as it runs), the answer a row at a time (libpq's single-row
// mode), each value made once from the answer's bytes by its column's type:
// a whole number as itself, a numeric as the exact decimal its digits are,
// a text as its characters, a NULL as QVariant(); every row kept.
std::vector<QVariantList> bare_read(QSqlDatabase h) {
    std::vector<QVariantList> rows;
    const QVariant handle = h.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return rows;
    PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
    static const QByteArray text = QStringLiteral(
        "SELECT money, fee, quantity, riz, serial_boresh, date, serial, person, part FROM tolid_cloth_dokht "
        "WHERE company = $1 AND batel = 0 ORDER BY serial, riz").toUtf8();
    const QByteArray value = QByteArray::number(company);
    const char* values[] = {value.constData()};
    // What the driver left unread on the shared session, read to its end.
    while (PGresult* left = PQgetResult(pg))
        PQclear(left);
    if (PQsendQueryParams(pg, text.constData(), 1, nullptr, values, nullptr, nullptr, 0) != 1)
        return rows;
    PQsetSingleRowMode(pg);
    std::vector<Oid> types;
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            const int columns = PQnfields(r);
            if (types.empty())
                for (int c = 0; c < columns; ++c)
                    types.push_back(PQftype(r, c));
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(r, 0, c)) {
                    row.push_back(QVariant());
                    continue;
                }
                const char* bytes = PQgetvalue(r, 0, c);
                const int length = PQgetlength(r, 0, c);
                switch (types[static_cast<std::size_t>(c)]) {
                case 21:  // smallint
                case 23:  // integer
                    row.push_back(QVariant(std::atoi(bytes)));
                    break;
                case 20:  // bigint
                    row.push_back(QVariant(std::atoll(bytes)));
                    break;
                case 1700: {  // numeric
                    char16_t wide[64];
                    const int n = std::min(length, 64);
                    for (int i = 0; i < n; ++i)
                        wide[i] = static_cast<unsigned char>(bytes[i]);
                    const std::optional<db::decimal> d = db::decimal::parse(QStringView(wide, n));
                    row.push_back(d ? d->to_variant() : QVariant());
                    break;
                }
                default:
                    row.push_back(QString::fromUtf8(bytes, length));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(r);
    }
    return rows;
}

// On the embedded database, whose reading is its driver's: the bare loop
// is the driver's, the statement prepared forward-only, numerics asked as
// their decimal text, each row's values into a list of its own.
std::vector<QVariantList> bare_driver_read(QSqlDatabase h) {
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

std::vector<QVariantList> bare_side(db::connection& conn) {
    return conn.kind() == db::backend::postgres ? bare_read(conn.handle()) : bare_driver_read(conn.handle());
}

void row_reading(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    // Both sides make the same values, once, untimed.
    if (!passed(state, conn.query(statement, {company}).rows() == bare_side(conn), "the two sides read other values"))
        return;
    alternate(
        state,
        [&] {
            const db::row_set rows = conn.query(statement, {company});
            return passed(state, rows.record_count() == lines(), "the layer did not read every line");
        },
        [&] {
            const std::vector<QVariantList> rows = bare_side(conn);
            return passed(state, static_cast<int>(rows.size()) == lines(), "the bare loop did not read every line");
        });
    state.counters["rows"] = lines();
}
BENCHMARK(row_reading)->Apply(in_rounds<7>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
