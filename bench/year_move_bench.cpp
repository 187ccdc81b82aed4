// The move of a whole year from the embedded database to the server named
// by TOLID_TEST_DB=postgres (TOLID_TEST_PGHOST, TOLID_TEST_PGPORT,
// TOLID_TEST_PGUSER): the large company (large_company.h; TOLID_BENCH_ROWS
// scales it) made in a file of the embedded database and moved into a year
// of the server that the first round made, as the server form's move does
// (transfer::move_year: its rows counted, the server year's rows replaced,
// every table copied by the server's bulk path), in turn with a bare copy of
// the same rows: in one transaction of a libpq connection of its own, each
// table's rows deleted and the rows sent by COPY from the text the server
// gave of them before the rounds (COPY TO), what the server cannot do
// without. Beside the time: the year's rows (rows) and the process's
// resident peak over its size before the side (rise_mb, bare_rise_mb).
// Without a server there is nothing to move to and the benchmark says so.
#include "administration/year_move.h"
#include "app/areas.h"
#include "bench_settings.h"
#include "event_loop_stall.h"
#include "held_years.h"
#include "large_company.h"
#include "paired_rounds.h"
#include "process_memory.h"
#include "widget_bench_main.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// The large company in a file of the embedded database, its year held for
// the run, and the same year on the server, dropped at the end.
struct moved_company {
    QTemporaryDir dir;
    db::connection_settings embedded;
    db::connection_settings server = bench_settings(dir.path());
    // A year the server does not hold: the move replaces the server's year,
    // and the end drops it.
    int year = held_years::hold_free(1, server);
    std::unique_ptr<db::connection> source;
    // Each table of the year with its rows as the server writes them.
    std::map<QByteArray, QByteArray> copied;
    qint64 rows = 0;

    moved_company() {
        register_areas();
        embedded.kind = db::backend::sqlite;
        embedded.data_folder = QDir(dir.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(embedded.data_folder);
        make_large_company(embedded, QString::number(year), large_company_sizes::of(bench_rows(100000)));
        source = std::make_unique<db::connection>(embedded, QStringLiteral("moved_source"));
        source->open_year(year, false);
        for (const auto& [table, columns] : source->sql().all_columns(*source))
            rows += source->scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(table)).toLongLong();
    }
    ~moved_company() {
        source.reset();
        try {
            db::connection admin(server, QStringLiteral("bench_admin"));
            admin.drop_database(db::year_database_name(year));
        } catch (...) {
        }
    }

    PGconn* connect() const {
        const QByteArray host = server.host.toUtf8(), port = QByteArray::number(server.port > 0 ? server.port : 5432),
                         user = server.user.toUtf8(), password = server.password.toUtf8(),
                         database = db::year_database_name(year).toUtf8();
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char* values[] = {host.constData(), port.constData(), user.constData(), password.constData(),
                                database.constData(), nullptr};
        PGconn* pg = PQconnectdbParams(keys, values, 0);
        if (PQstatus(pg) != CONNECTION_OK) {
            PQfinish(pg);
            return nullptr;
        }
        return pg;
    }

    // The server's text of every table, read once the year is there.
    bool keep_server_text() {
        PGconn* pg = connect();
        if (!pg)
            return false;
        bool ok = true;
        for (const auto& [table, columns] : source->sql().all_columns(*source)) {
            const QByteArray name = db::identifier(table).toUtf8();
            PGresult* r = PQexec(pg, "COPY " + name + " TO STDOUT");
            ok = ok && PQresultStatus(r) == PGRES_COPY_OUT;
            PQclear(r);
            QByteArray& text = copied[name];
            char* line = nullptr;
            int n = 0;
            while ((n = PQgetCopyData(pg, &line, 0)) > 0) {
                text.append(line, n);
                PQfreemem(line);
            }
            while (PGresult* end = PQgetResult(pg)) {
                ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
                PQclear(end);
            }
        }
        PQfinish(pg);
        return ok;
    }

    bool command(PGconn* pg, const QByteArray& sql) const {
        PGresult* r = PQexec(pg, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    // The bare copy: the same rows, each table's old ones deleted, in one
    // transaction, by COPY from the text the server gave of them.
    bool bare_copy() const {
        PGconn* pg = connect();
        if (!pg)
            return false;
        bool ok = command(pg, "BEGIN");
        for (const auto& [name, text] : copied) {
            ok = ok && command(pg, "DELETE FROM " + name);
            PGresult* r = PQexec(pg, "COPY " + name + " FROM STDIN");
            ok = ok && PQresultStatus(r) == PGRES_COPY_IN;
            PQclear(r);
            if (!ok)
                break;
            for (qsizetype at = 0; ok && at < text.size(); at += 256 * 1024)
                ok = PQputCopyData(pg, text.constData() + at, int(std::min<qsizetype>(256 * 1024, text.size() - at))) == 1;
            ok = PQputCopyEnd(pg, nullptr) == 1 && ok;
            while (PGresult* end = PQgetResult(pg)) {
                ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
                PQclear(end);
            }
        }
        ok = command(pg, ok ? "COMMIT" : "ROLLBACK") && ok;
        PQfinish(pg);
        return ok;
    }
};

void year_move(benchmark::State& state) {
    moved_company& m = kept<moved_company>();
    namespace tr = administration::transfer;
    // The year is made on the server and its text kept before the rounds.
    if (m.copied.empty()) {
        const tr::run_result first = tr::move_year(*m.source, m.server, m.year, QStringLiteral("bench"),
                                                   QStringLiteral("bench"));
        // Marked as this run's, so that a killed run's year is dropped later.
        if (first.ok())
            held_years::mark(m.server, db::year_database_name(m.year));
        if (!first.ok() || !m.keep_server_text()) {
            state.SkipWithError("the first move failed");
            for (auto _ : state) {
            }
            return;
        }
    }
    std::vector<double> rise, bare_rise;
    const auto measured = [](std::vector<double>& into, const auto& side) {
        at_rest();
        const double before = status_mib("VmRSS:");
        const bool ok = side();
        into.push_back(status_mib("VmHWM:") - before);
        return ok;
    };
    alternate(
        state,
        [&](lap& t) {
            return measured(rise, [&] {
                const tr::run_result r =
                    tr::move_year(*m.source, m.server, m.year, QStringLiteral("bench"), QStringLiteral("bench"));
                t.stop();
                return passed(state, r.ok(), "the move failed");
            });
        },
        [&](lap& t) {
            return measured(bare_rise, [&] {
                const bool ok = m.bare_copy();
                t.stop();
                return passed(state, ok, "the bare copy failed");
            });
        });
    state.counters["rows"] = double(m.rows);
    state.counters["rise_mb"] = median_of_rounds(rise);
    state.counters["bare_rise_mb"] = median_of_rounds(bare_rise);
    state.SetItemsProcessed(state.iterations() * m.rows);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariable("TOLID_TEST_DB") == QStringLiteral("postgres"))
        benchmark::RegisterBenchmark("year_move", year_move)->Apply(in_rounds<5>);
    else
        std::fputs("year_move_bench: the move needs a server (TOLID_TEST_DB=postgres); nothing to time\n", stderr);
    return run_widget_benchmarks(argc, argv);
}
