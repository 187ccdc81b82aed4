// The embedded database's exact sum against its built-in floating-point one:
// 1,000,000 REAL amounts (TOLID_BENCH_ROWS) with two places of up to 10^12
// rials, summed by the program's connection (which adds them exactly) and by
// a bare SQLite handle on the same file (the built-in sum), in turn, five
// rounds (TOLID_BENCH_ROUNDS); the medians of each side and of the rounds'
// ratios. Both take the same rows from the same page cache; the difference
// is the arithmetic. The exact sum is also checked against the sum of the
// amounts as written, which the built-in one misses. With TOLID_BENCH_TABLE
// it adds its pair to scripts/bench's table, as the other benchmarks do.
#include "bench_settings.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The pair's line of scripts/bench's table (program, benchmark, the user's
// path and its baseline in ms, the median ratio, the load average).
void add_to_table(double exact_ms, double builtin_ms, double ratio) {
    const QString table = qEnvironmentVariable("TOLID_BENCH_TABLE");
    if (table.isEmpty())
        return;
    QFile load(QStringLiteral("/proc/loadavg"));
    const double average = load.open(QIODevice::ReadOnly) ? load.readLine().split(' ').value(0).toDouble() : 0;
    QFile out(table);
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    out.write(QStringLiteral("exact_sum_bench\tsum_of_amounts\t%1\t%2\t%3\t%4\n")
                  .arg(exact_ms, 0, 'f', 2)
                  .arg(builtin_ms, 0, 'f', 2)
                  .arg(ratio, 0, 'f', 2)
                  .arg(average, 0, 'f', 2)
                  .toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = bench_rows(1000000);
    const int rounds = std::max(5, qEnvironmentVariableIntValue("TOLID_BENCH_ROUNDS"));
    QTemporaryDir dir;
    // The embedded database's own arithmetic is measured, whichever back end
    // the other benchmarks run on.
    db::connection_settings settings;
    settings.data_folder = dir.path();
    int status = 0;
    {
        db::connection conn(settings, QStringLiteral("bench"));
        conn.open_database(QStringLiteral("exact_sum_bench"));
        conn.exec_direct(QStringLiteral("CREATE TABLE amounts (serial INTEGER, amount NUMERIC(15,2))"));
        db::decimal written;
        {
            db::transaction t(conn);
            db::statement insert(conn, QStringLiteral("INSERT INTO amounts (serial, amount) VALUES (?, ?)"));
            QRandomGenerator g(1);
            for (int i = 0; i < rows; ++i) {
                const db::decimal amount(db::decimal::integer(g.bounded(Q_INT64_C(100000000000000))), 2);
                written += amount;
                insert.exec({i, amount.to_variant()});
            }
            t.commit();
        }
        sqlite3* bare = nullptr;
        if (sqlite3_open_v2(QString(dir.path() + QStringLiteral("/exact_sum_bench.db")).toUtf8().constData(), &bare,
                            SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot open the database file\n");
            return 1;
        }
        sqlite3_stmt* builtin = nullptr;
        sqlite3_prepare_v2(bare, "SELECT sum(amount) FROM amounts", -1, &builtin, nullptr);
        const QString exact_sql = QStringLiteral("SELECT sum(amount) FROM amounts");
        std::vector<double> exact_ms, builtin_ms, ratios;
        db::decimal exact;
        double floating = 0;
        QElapsedTimer clock;
        for (int round = 0; round < rounds; ++round) {
            clock.start();
            exact = db::decimal::from_variant(conn.scalar(exact_sql));
            const double e = double(clock.nsecsElapsed()) / 1e6;
            clock.start();
            sqlite3_reset(builtin);
            if (sqlite3_step(builtin) == SQLITE_ROW)
                floating = sqlite3_column_double(builtin, 0);
            const double b = double(clock.nsecsElapsed()) / 1e6;
            exact_ms.push_back(e);
            builtin_ms.push_back(b);
            ratios.push_back(e / std::max(b, 1e-3));
        }
        sqlite3_finalize(builtin);
        sqlite3_close(bare);
        const db::decimal off = (db::decimal::from_double(floating) - written).abs();
        std::printf("exact_sum: %d REAL amounts, %d rounds; exact sum %.2f ms, built-in sum %.2f ms (medians), "
                    "ratio %.2f; exact sum %s the amounts as written, the built-in one is off by %s\n",
                    rows, rounds, median(exact_ms), median(builtin_ms), median(ratios),
                    exact == written ? "equals" : "DIFFERS FROM", qPrintable(off.to_string()));
        add_to_table(median(exact_ms), median(builtin_ms), median(ratios));
        if (exact != written)
            status = 1;
        conn.close();
    }
    return status;
}
