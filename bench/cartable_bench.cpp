// The cartable's received list of a user with TOLID_BENCH_ROWS pending items
// (100,000 by default, from 40 senders over a year, among as many items of
// other users and answered ones), and the substitute list of as many pending
// items of the member the user stands in for, as the cartable window shows
// them (opened to its first paint, and until both lists are read whole), in
// turn with the bare queries of the same rows (the same columns, condition
// and order, read value by value with a forward-only query); and the answered tab's search of the
// year against its bare query; on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). The year holds as many active stock parts, which the
// request sheets' part cells offer. Each side's longest stall of the window
// thread is reported (stall_ms, bare_stall_ms: the largest of the rounds).
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/requests/request_sheet_tables.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "bench_database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/action_log.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/name_tables.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int company = 1;
const QString user = QStringLiteral("كاربر نمونه");
// The member whose pending items the user sees in the substitute list.
const QString substituted = QStringLiteral("ديگري");

int pending() { return bench_rows(100000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("cartable_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        // Every table the window reads when it opens.
        cartable::declare_cartable_area_tables(c);
        automation::attachments::declare_attachment_tables(c);
        cartable::requests::declare_request_sheet_tables(c);
        main_window::declare_main_window_tables(c);
        base_data::declare_base_data_tables(c);
        test_support::declare_contract_table(c);
        c.add(schema::action_log_table(QStringLiteral("stock_carbar_control")));
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.active_user_name = user;
        s.login_date = QStringLiteral("1403/12/29");
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        db::statement row(*conn, QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, "
                                                "company, no, pasokh, mozoh, olaviat, zaman_arja, aghdam) "
                                                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const int rows = pending();
        qint64 serial = 0;
        // Per pending item of the user: one of another user and one the user
        // answered, so the list's condition has work to do.
        for (int i = 0; i < rows; ++i) {
            const int day = (i * 7) % 360;
            const QString date = QStringLiteral("1403/%1/%2")
                                     .arg(1 + day / 30, 2, 10, QLatin1Char('0'))
                                     .arg(1 + day % 30, 2, 10, QLatin1Char('0'));
            const QString sender = QStringLiteral("فرستنده %1").arg(i % 40);
            const QString kind = QString::number(i % 5 == 0 ? 18 : 5);
            for (int copy = 0; copy < 3; ++copy)
                row.exec({++serial, 1000 + i, date, copy == 1 ? substituted : user, sender, company, kind,
                          copy == 2 ? QStringLiteral("رويت شد") : QString(), QStringLiteral("موضوع شماره %1").arg(i),
                          QStringLiteral("عادي"), date + QStringLiteral("  10:00:00"),
                          QStringLiteral("ارسال جهت اطلاع")});
        }
        conn->exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES (?, ?, 1, ?)"),
                   {substituted, company, user});
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active, "
                                                 "active_stock, khadamat) VALUES (?, ?, ?, 'عدد', 1, 1, 0)"));
        for (int i = 0; i < rows; ++i)
            part.exec({company, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("كالا %1").arg(i)});
        t.commit();
        settle_after_load(*conn);
    }
};

db::connection& database() { return *kept<bench_database>().conn; }

// The bare query of one list: the same columns, condition and order, read
// value by value with a forward-only query.
bool bare_list(benchmark::State& state, const QString& recipient, const QString& condition) {
    QSqlQuery q(database().handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT serial, no, zaman_arja, olaviat, faras, aghdam, mozoh, radif, sanad, pasokh, "
                             "status, pasokh2 FROM dabir_inbox WHERE company = ? AND girandeh = ? "
                             "AND pasokh = ''") +
              condition + QStringLiteral(" ORDER BY date, serial"));
    q.addBindValue(company);
    q.addBindValue(recipient);
    q.exec();
    int rows = 0;
    qint64 touched = 0;
    while (q.next()) {
        for (int c = 0; c < 12; ++c)
            touched += q.value(c).toString().size();
        ++rows;
    }
    if (rows != pending()) {
        state.SkipWithError("the query did not find the pending items");
        return false;
    }
    benchmark::DoNotOptimize(touched);
    return true;
}

// Both lists the window reads: the received and the substitute list.
bool bare_query(benchmark::State& state) {
    return bare_list(state, user, {}) && bare_list(state, substituted, QStringLiteral(" AND rtrim(no) <> '11'"));
}

// A window closed: no part of its opening.
void close_window(cartable::payam* w) {
    delete w;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window opened and shown, `until(window)` done, then checked by
// `whole(window)` and closed untimed; in turn with the bare query.
template <class Until, class Whole>
void window_against_query(benchmark::State& state, Until until, Whole whole, const char* fault) {
    db::connection& conn = database();
    double stall = 0, bare_stall = 0;
    alternate(
        state,
        [&](lap& t) {
            stall_meter meter;
            auto* w = new cartable::payam(&conn);
            until(*w);
            t.stop();
            stall = std::max(stall, meter.longest_ms());
            const bool ok = whole(*w);
            close_window(w);
            if (!ok)
                state.SkipWithError(fault);
            return ok;
        },
        [&] {
            stall_meter meter;
            const bool ok = bare_query(state);
            bare_stall = std::max(bare_stall, meter.longest_ms());
            return ok;
        });
    state.counters["stall_ms"] = stall;
    state.counters["bare_stall_ms"] = bare_stall;
}

// The window's load up to its first paint: the notebook check, the filters'
// names, the first part of the received list, the substitute list; what the
// user sees when the cartable opens.
void window_shown(benchmark::State& state) {
    paint_count* painted = nullptr;
    window_against_query(
        state,
        [&](cartable::payam& w) {
            // A window not yet exposed paints nothing on repaint(): the loop
            // runs until the list has been painted, as on screen.
            painted = new paint_count(w.SSDBGrid10->viewport());  // the viewport's
            w.show();
            settle();
        },
        [&](cartable::payam& w) { return w.SSDBGrid10->data_row_count() > 0 && painted->painted > 0; },
        "the window did not list and paint the pending items");
}
BENCHMARK(window_shown)->Apply(in_rounds<20>);

// The same until both lists have been read whole into the window.
void window_whole_list(benchmark::State& state) {
    window_against_query(
        state,
        [](cartable::payam& w) {
            w.show();
            while (w.filling())
                QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        },
        [](cartable::payam& w) {
            return w.SSDBGrid10->data_row_count() == pending() && w.SSDBGrid11->data_row_count() == pending();
        },
        "the window did not list the pending items");
}
// Reads a run query to its end, every value taken as text, as the window
// takes it: the number of rows.
int read_texts(QSqlQuery& q) {
    const int columns = q.record().count();
    int rows = 0;
    qint64 touched = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            touched += q.value(c).toString().size();
        ++rows;
    }
    benchmark::DoNotOptimize(touched);
    return rows;
}

BENCHMARK(window_whole_list)->Apply(in_rounds<10>);

// The answered tab's search over the year (the user's answered items, as
// many as the pending ones): the button pressed to the first rows shown and
// to the whole list in the window, with the longest stall of the window
// thread meanwhile, against the bare query of the same rows read to its end;
// the two taken in turn, a pair a round (view_ms: the whole list;
// first_ms: the median to the first rows; stall_ms the longest stall).
void answered_search(benchmark::State& state) {
    db::connection& conn = database();
    auto* w = new cartable::payam(&conn);
    w->show();
    while (w->filling())
        QApplication::processEvents();
    w->SSTab1->setCurrentIndex(1);
    w->mdate1->set_date_text(QStringLiteral("1403/01/01"));
    w->mdate2->set_date_text(QStringLiteral("1403/12/30"));
    paired_rounds rounds;
    std::vector<double> first, stalls;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            stall_meter meter;
            QElapsedTimer clock;
            clock.start();
            w->m_calc1->click();
            first.push_back(double(clock.nsecsElapsed()) / 1e6);
            meter.run_until([&] { return !w->searching(); });
            const double whole = double(clock.nsecsElapsed()) / 1e6;
            stalls.push_back(meter.longest_ms());
            if (w->SSDBGrid5->data_row_count() != pending()) {
                state.SkipWithError("the window did not list the answered items");
                delete w;
                return;
            }
            clock.restart();
            QSqlQuery q(conn.handle());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT serial, sanad, radif, mozoh, faras, girandeh, no, pasokh, status, aghdam, "
                                     "pasokh2, olaviat, zaman_arja, zaman_pasokh, person_pasokh FROM dabir_inbox "
                                     "WHERE company = ? AND date BETWEEN ? AND ? AND girandeh = ? AND "
                                     "coalesce(pasokh, '') <> '' ORDER BY date, serial"));
            q.addBindValue(company);
            q.addBindValue(QStringLiteral("1403/01/01"));
            q.addBindValue(QStringLiteral("1403/12/30"));
            q.addBindValue(user);
            q.exec();
            if (read_texts(q) != pending()) {
                state.SkipWithError("the query did not find the answered items");
                delete w;
                return;
            }
            rounds.add(whole, double(clock.nsecsElapsed()) / 1e6);
        }
    }
    delete w;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rounds.report(state);
    state.counters["first_ms"] = median_of_rounds(first);
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(answered_search)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
