// A write that meets a row another workstation holds: the time from the
// write's start to its in-use error, and the longest stall of the window
// thread meanwhile, against the same write of a row nobody holds, each run
// as the window runs it (on a connection of its own, the window answering
// meanwhile); the two taken in turn, a pair a round (view_ms: to the
// notice; query_ms: the free write; stall_ms the longest stall). Two
// writes: the cheque view's mark (held_row_notice) and a viewer's reply
// approving a purchase request (held_reply_notice: the answer of the
// referral under the inbox's write lock, then the request's approval). On
// the embedded database (the other workstation holds the database's write
// lock), or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER (it holds the row: the cheque,
// the request). The workstation's time-out is the program's default, under
// which the reply, taking a write lock, waits for the embedded database.
#include "automation/cartable/core/cartable_tables.h"
#include "automation/referral_answer/referral_answer.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/report/own_connection_work.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "viewers/requests/request_record.h"
#include "viewers/requests/request_viewer_tables.h"
#include "widget_bench_main.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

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

// `rounds` pairs in turn, each after an untimed `prepare`: `held_write`
// while `other` holds what `hold` writes (to its in-use error), then
// `free_write` of what nobody holds; the window thread's longest stall
// meanwhile.
void held_against_free(benchmark::State& state, db::connection& other, int rounds, const QString& hold,
                       const std::function<void()>& prepare, const std::function<void()>& held_write,
                       const std::function<void()>& free_write) {
    paired_rounds pairs;
    std::vector<double> stalls;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            prepare();
            db::transaction holding(other);
            other.exec(hold);
            stall_meter meter;
            QElapsedTimer clock;
            clock.start();
            bool in_use = false;
            try {
                held_write();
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
            try {
                free_write();
            } catch (const db::db_exception& e) {
                state.SkipWithError(e.what());
                return;
            }
            pairs.add(notice, double(clock.nsecsElapsed()) / 1e6);
        }
    }
    pairs.report(state);
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}

void held_row_notice(benchmark::State& state) {
    bench_database d;
    db::connection other(d.conn->settings(), QStringLiteral("other_workstation"));
    other.open_database(d.conn->database_name(), false);
    held_against_free(state, other, 5, QStringLiteral("UPDATE cheque SET tahvil = tahvil WHERE serial = 1"),
                      [] {}, [&] { write_mark(*d.conn, 1); }, [&] { write_mark(*d.conn, 2); });
}
BENCHMARK(held_row_notice)->Unit(benchmark::kMillisecond)->Iterations(1);

// The request viewers' and the cartable's tables, requests 31 (held) and 32
// (free) of one line each, and the user B of company 1 logged in.
struct reply_database : throwaway_database {
    reply_database() : throwaway_database(QStringLiteral("held_reply_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        cartable::declare_cartable_tables(c);
        viewers::requests::declare_request_viewer_tables(c);
        schema::ensure_schema(*conn, c);
        for (int serial : {31, 32}) {
            conn->exec(QStringLiteral("INSERT INTO kharid_request (serial, date, name_person, vahead, attach, tayid, "
                                      "company) VALUES (?, '1403/01/20', 'A', 'U', '', 0, 1)"),
                       {serial});
            conn->exec(QStringLiteral("INSERT INTO kharid_request_radif (serial, radif, part, quantity, quantity_ok, "
                                      "company) VALUES (?, 1, 'L1', 12, 0, 1)"),
                       {serial});
        }
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.active_user_name = QStringLiteral("B");
        s.login_date = QStringLiteral("1403/02/01");
    }
    // B's pending item `inbox` of request `serial`, referred by A.
    void pending(qint64 serial, qint64 inbox) {
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_arja (") + db::identifier(QStringLiteral("no")) +
                       QStringLiteral(", company, daftar_num, inbox, faras, mahal, zaman_arja, pasokh) "
                                      "VALUES (23, 1, ?, ?, 'A', 'B', '1403/01/21  09:00:00', '')"),
                   {serial, inbox});
        conn->exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, company, ") +
                       db::identifier(QStringLiteral("no")) +
                       QStringLiteral(", pasokh, mozoh) VALUES (?, ?, 1, '1403/01/21', 'B', 'A', 1, '23', '', 'R')"),
                   {inbox, serial});
    }
};

// The approval answered as the viewer answers it: the screen read first,
// then the referral's answer and the request's approval in one transaction
// on a connection of its own while the window thread answers.
void answer_approval(db::connection& conn, qint64 serial, qint64 inbox) {
    namespace ra = referral_answer;
    ra::answer a;
    a.inbox = inbox;
    a.document = serial;
    a.sanad = QString::number(serial);
    a.mozoh = QStringLiteral("R");
    a.faras = QStringLiteral("A");
    a.confirmed = true;
    a.reply = QStringLiteral("سند تاييد شد");
    const std::vector<viewers::requests::approved_line> lines{{1, QStringLiteral("10")}};
    ra::referral r{23, QStringLiteral("N "), QStringLiteral("L "), QStringLiteral(" T"), {}};
    r.also = [serial, lines, log = ra::answered_log(r, a)](db::connection& c, const cartable::answer_stamp& stamp) {
        viewers::requests::record_reply(c, viewers::requests::purchase_kind(), serial, true, lines, stamp, log);
    };
    ra::result done = ra::result::not_pending;
    ui::run_aside(conn, [&](db::connection& own) { done = ra::answer_referral(own, r, a); });
    if (done != ra::result::answered)
        db::raise(QStringLiteral("bench"), QStringLiteral("answer_approval"), QStringLiteral("not pending"));
}

void held_reply_notice(benchmark::State& state) {
    reply_database d;
    db::connection other(d.conn->settings(), QStringLiteral("other_workstation"));
    other.open_database(d.conn->database_name(), false);
    d.pending(31, 1);
    qint64 free_inbox = 100;
    held_against_free(
        state, other, bench_rounds(5),
        QStringLiteral("UPDATE kharid_request SET attach = attach WHERE company = 1 AND serial = 31"),
        [&] { d.pending(32, ++free_inbox); }, [&] { answer_approval(*d.conn, 31, 1); },
        [&] { answer_approval(*d.conn, 32, free_inbox); });
}
BENCHMARK(held_reply_notice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
