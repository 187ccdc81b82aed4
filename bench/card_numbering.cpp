// Production cards saved one after another from two workstations at once:
// every card must get its own number. Two connections (threads) save
// TOLID_BENCH_ROWS cards between them (1,000 by default) through the card
// window's document, in turn with two connections that insert the same
// number of bare card rows and their action log rows, each taking the next
// number under the same lock (statements prepared once, as a bare loop
// would), on the back end named by TOLID_TEST_DB
// (postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER, as in the tests).
// After each side every card holds a number of its own and has its log row.
#include "platform/text/persian_date.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "production_bench_database.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"
#include "production/cards/card_document.h"
#include "production/cards/card_texts.h"
#include "startup/login_state.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

constexpr int company = 1;

// A workstation's card window without widgets: every save is a new card.
class bench_view : public production::card_view {
public:
    production::card_screen gather() const override {
        production::card_screen c;
        c.date = QStringLiteral("1402/05/10");
        c.part_code = QStringLiteral("P1");
        c.part_name = QStringLiteral("P1");
        c.quantity = QStringLiteral("8");
        c.stock_code = c.stock_name = QStringLiteral("002");
        c.center_code = c.center_name = QStringLiteral("101");
        c.expire_date = calendar::empty_date;
        return c;
    }
    void show(const production::card_screen&) override {}
    void clear() override {}
    void begin_new() override {}
    void focus(const QString&) override {}
};

// The card window's saves of one workstation.
void window_saves(db::connection& conn, int index, int cards, std::atomic<int>& failures) {
    bench_view view;
    production::card_document doc(conn, view);
    browse::prompts quiet;
    quiet.error = [&](const db::db_error& e) {
        ++failures;
        std::fprintf(stderr, "workstation %d: %s\n", index, qPrintable(e.description));
    };
    quiet.notice = [&](const QString& t) {
        ++failures;
        std::fprintf(stderr, "workstation %d refused: %s\n", index, qPrintable(t));
    };
    browse::browse_controller ctl(doc, browse::record_navigator(conn, production::card_order(company)), quiet);
    ctl.open(std::nullopt);
    for (int i = 0; i < cards; ++i) {
        ctl.append();
        ctl.save();
    }
}

// The bare rows of one workstation, the same rows the window writes: under
// the card window's numbering lock the card's row, numbered in the same
// statement by the largest number, and its action log row (the window's log
// text, with the time of the workstation's clock); the two statements
// prepared once on the driver and run again for every card, as a bare loop
// would.
void bare_saves(db::connection& conn, int, int cards, std::atomic<int>& failures) {
    const qint64 lock = browse::numbering_lock_key(QStringLiteral("tolid_generate"));
    const QString log_text = production::card_texts::log_text;
    const QString insert_action = browse::amal_word(browse::save_action::insert);
    QSqlQuery card(conn.handle());
    QSqlQuery log(conn.handle());
    if (!card.prepare(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, "
                                     "center, expire_date) SELECT n, n, ?, '1402/05/10', 'P1', 8, '002', '101', ? FROM "
                                     "(SELECT coalesce(m, 0) + 1 AS n FROM (SELECT max(serial) AS m FROM tolid_generate "
                                     "WHERE company = ?) AS largest) AS next_number RETURNING serial")) ||
        !log.prepare(QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) "
                                    "VALUES (?, 0, '', ?, ?, 0)"))) {
        ++failures;
        return;
    }
    for (int i = 0; i < cards; ++i) {
        db::transaction t(conn, db::transaction::write_lock, lock);
        card.addBindValue(company);
        card.addBindValue(calendar::empty_date);
        card.addBindValue(company);
        if (!card.exec() || !card.next()) {
            ++failures;
            return;
        }
        const qint64 next = card.value(0).toLongLong();
        card.finish();
        log.addBindValue(calendar::to_persian_date_time(QDateTime::currentDateTime()));
        log.addBindValue(insert_action);
        log.addBindValue(log_text + QString::number(next));
        if (!log.exec()) {
            ++failures;
            return;
        }
        t.commit();
    }
}

using saves = void (*)(db::connection&, int, int, std::atomic<int>&);

struct card_database : throwaway_database {
    card_database() : throwaway_database(QStringLiteral("tolid_card_bench")) {
        ensure_production_tables(*conn);
        startup::login_state_mut().active_company = company;
    }
};

// `total` cards saved by `save` from two workstations, each on a connection
// of its own; false (and the benchmark failed) unless every card got a
// number of its own. The counts before and after are not timed.
bool from_two_workstations(benchmark::State& state, card_database& d, saves save, int total, lap& t) {
    db::connection_settings settings = d.conn->settings();
    settings.timeout_seconds = 60;
    auto count = [&](const char* what, const char* table = "tolid_generate") {
        return d.conn->scalar(QStringLiteral("SELECT count(") + QString::fromLatin1(what) + QStringLiteral(") FROM ") +
                              QString::fromLatin1(table))
            .toLongLong();
    };
    const qint64 before = count("*");
    const qint64 logged_before = count("*", "tolid_carbar_control");
    t.restart();
    std::atomic<int> failures = 0;
    auto workstation = [&](int index, int cards) {
        db::connection conn(settings, QStringLiteral("workstation%1").arg(index));
        conn.open_database(d.name, false);
        save(conn, index, cards, failures);
    };
    std::thread a(workstation, 1, total / 2);
    std::thread b(workstation, 2, total - total / 2);
    a.join();
    b.join();
    t.stop();
    const qint64 rows = count("*");
    return passed(state,
                  rows - before == total && count("DISTINCT serial") == rows &&
                      count("*", "tolid_carbar_control") - logged_before == total && failures == 0,
                  "two cards share a number, a card has no log row, or a save failed");
}

void two_workstations(benchmark::State& state) {
    const int total = bench_rows(1000);
    card_database& d = kept<card_database>();
    alternate(
        state, [&](lap& t) { return from_two_workstations(state, d, &window_saves, total, t); },
        [&](lap& t) { return from_two_workstations(state, d, &bare_saves, total, t); });
    state.counters["cards"] = total;
}
BENCHMARK(two_workstations)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
