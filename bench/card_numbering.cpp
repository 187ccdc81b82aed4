// Production cards saved one after another from two workstations at once:
// every card must get its own number. Two connections (threads) save
// TOLID_BENCH_CARDS cards between them (1,000 by default) on the back end
// named by TOLID_TEST_DB (postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER,
// as in the tests), then the distinct numbers and the time are printed.
#include "platform/text/persian_date.h"
#include "bench_settings.h"
#include "production_bench_database.h"
#include "platform/db/connection.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/cards/card_document.h"
#include "startup/login_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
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

const QString database = QStringLiteral("tolid_card_bench");

void workstation(const db::connection_settings& settings, int index, int cards, std::atomic<int>& failures) {
    db::connection conn(settings, QStringLiteral("workstation%1").arg(index));
    conn.open_database(database, false);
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int total = bench_card_count(1000);
    QTemporaryDir dir;
    db::connection_settings settings = bench_settings(dir.path());
    settings.timeout_seconds = 60;
    {
        db::connection setup(settings, QStringLiteral("setup"));
        open_fresh_production_database(setup, database);
    }
    startup::login_state_mut().active_company = company;

    std::atomic<int> failures = 0;
    QElapsedTimer clock;
    clock.start();
    std::thread a(workstation, settings, 1, total / 2, std::ref(failures));
    std::thread b(workstation, settings, 2, total - total / 2, std::ref(failures));
    a.join();
    b.join();
    const qint64 ms = clock.elapsed();

    db::connection check(settings, QStringLiteral("check"));
    check.open_database(database, false);
    const qint64 rows = check.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate")).toLongLong();
    const qint64 distinct = check.scalar(QStringLiteral("SELECT count(DISTINCT serial) FROM tolid_generate")).toLongLong();
    const qint64 top = check.scalar(QStringLiteral("SELECT max(serial) FROM tolid_generate")).toLongLong();
    std::printf("%s: %lld cards saved from two workstations in %lld ms (%.1f ms a card); %lld distinct numbers, "
                "largest %lld; %d failed\n",
                settings.kind == db::backend::postgres ? "postgres" : "sqlite", rows, ms, double(ms) / std::max<qint64>(rows, 1),
                distinct, top, failures.load());
    check.close();
    if (settings.kind == db::backend::postgres)
        check.drop_database(database);
    return rows == total && distinct == total && failures == 0 ? 0 : 1;
}
