// The widening of a company's project codes from three to five digits over
// 40 tables that refer to projects, holding TOLID_BENCH_ROWS rows in all
// (1,000,000 by default; half of them the company's, codes of three
// characters), against one hand-written UPDATE per table on the same data,
// on the back end named by TOLID_TEST_DB (postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER, as in the tests). Prints both times and their ratio.
#include "bench_database.h"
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

#include <QElapsedTimer>
#include <cstdio>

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
    const int per_table = rows / 40;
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = bench_rows(1000000);
    throwaway_database d(QStringLiteral("project_widening_bench_db"));
    db::connection& conn = *d.conn;
    fill(conn, rows);

    QElapsedTimer timer;
    timer.start();
    {
        db::transaction t(conn);
        for (const QString& table : all_tables()) {
            const QString column =
                table == QLatin1String("projeh") ? QStringLiteral("projeh_code") : QStringLiteral("projeh");
            conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = '00' || ") +
                          column + QStringLiteral(" WHERE company = ? AND length(") + column + QStringLiteral(") = 3"),
                      {company});
        }
        t.commit();
    }
    const qint64 by_hand = timer.elapsed();
    narrow(conn);

    timer.restart();
    base_data::widen_codes(conn, projects::project_codes(), company);
    const qint64 widening = timer.elapsed();

    const qint64 changed = conn.scalar(QStringLiteral("SELECT count(*) FROM bench_projects_00 WHERE length(projeh) = 5"))
                               .toLongLong();
    std::printf("rows %d, widening %lld ms, hand-written updates %lld ms, ratio %.2f, widened rows in one table %lld\n",
                rows, static_cast<long long>(widening), static_cast<long long>(by_hand),
                by_hand > 0 ? double(widening) / double(by_hand) : 0.0, static_cast<long long>(changed));
    return 0;
}
