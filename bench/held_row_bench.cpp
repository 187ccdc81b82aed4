// A write that meets a row another workstation holds: the time from the
// write's start to its in-use error, and the longest stall of the window
// thread meanwhile, against the same write of a row nobody holds, each run
// as the cheque view runs it (on a connection of its own, the window
// answering meanwhile); the two
// taken in turn, a pair a round (view_ms: to the notice; query_ms: the
// free write; stall_ms the longest stall). On the embedded database (the
// other workstation holds the database's write lock), or the server named
// by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER
// (it holds the row).
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/report/own_connection_work.h"
#include "widget_bench_main.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("held_row_bench_db")) {
        conn->exec_direct(QStringLiteral("CREATE TABLE cheque (serial INTEGER NOT NULL, tahvil INTEGER NOT NULL)"));
        conn->exec_direct(QStringLiteral("INSERT INTO cheque (serial, tahvil) VALUES (1, 0), (2, 0)"));
    }
};

// The mark written as the cheque view writes it: one transaction, on a
// connection of its own while the window thread answers.
void write_mark(db::connection& conn, int serial) {
    ui::run_aside(conn, [serial](db::connection& own) {
        db::transaction t(own);
        own.exec(QStringLiteral("UPDATE cheque SET tahvil = 1 - tahvil WHERE serial = ?"), {serial});
        t.commit();
    });
}

void held_row_notice(benchmark::State& state) {
    bench_database d;
    db::connection other(d.conn->settings(), QStringLiteral("other_workstation"));
    other.open_database(d.conn->database_name(), false);
    paired_rounds rounds;
    std::vector<double> stalls;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            db::transaction holding(other);
            other.exec(QStringLiteral("UPDATE cheque SET tahvil = tahvil WHERE serial = 1"));
            stall_meter meter;
            QElapsedTimer clock;
            clock.start();
            bool in_use = false;
            try {
                write_mark(*d.conn, 1);
            } catch (const db::db_exception& e) {
                in_use = db::is_lock_wait(e.error());
            }
            const double notice = double(clock.nsecsElapsed()) / 1e6;
            stalls.push_back(meter.longest_ms());
            holding.rollback();
            if (!in_use) {
                state.SkipWithError("the held row gave no in-use error");
                return;
            }
            clock.restart();
            write_mark(*d.conn, 2);
            rounds.add(notice, double(clock.nsecsElapsed()) / 1e6);
        }
    }
    rounds.report(state);
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(held_row_notice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
