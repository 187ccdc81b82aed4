/*
 * Tests the stamp that records when a table last changed for a company, kept as one row per pair.
 * Each stamp is read back through table_change_time, while the row count tells an insert from an
 * update. Repeated, rolled back and simultaneous stamps are covered.
 */
#include "startup/table_status.h"

#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "platform/text/persian_date.h"
#include "startup/startup_tables.h"
#include "startup/table_helpers.h"
#include "support/test_db.h"

#include <QSet>
#include <atomic>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

using namespace startup;

namespace {

class startup_table_status : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
    }
    int rows() { return conn().scalar(QStringLiteral("SELECT count(*) FROM tables_status")).toInt(); }
};

TEST_F(startup_table_status, inserts_the_missing_row_then_updates_it) {
    update_tables_status(conn(), QStringLiteral("stock_part"), 1);
    EXPECT_EQ(rows(), 1);
    const QString first = table_change_time(conn(), QStringLiteral("stock_part"), 1);
    // Only the first ten characters, the date, are compared, since the time may move on between
    // the two clock readings.
    EXPECT_TRUE(first.startsWith(calendar::server_date_time(conn()).left(10))) << first.toStdString();

    // Another company and another table are rows of their own; the same
    // table again (in another letter case) updates its row.
    update_tables_status(conn(), QStringLiteral("stock_part"), 2);
    update_tables_status(conn(), QStringLiteral("stock"), 1);
    update_tables_status(conn(), QStringLiteral("STOCK_PART"), 1);
    // Four stamps give three rows: stock_part for companies 1 and 2, and stock for 1; STOCK_PART
    // lands on the first.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("center"), 1), QString());
}

TEST_F(startup_table_status, changes_within_one_second_still_give_new_stamps) {
    // A set keeps equal stamps once, so its size reaches 5 only if all five differ. Stamps cut to
    // whole seconds would repeat in so quick a loop.
    QSet<QString> seen;
    for (int i = 0; i < 5; ++i) {
        update_tables_status(conn(), QStringLiteral("stock_part"), 1);
        seen.insert(table_change_time(conn(), QStringLiteral("stock_part"), 1));
    }
    EXPECT_EQ(seen.size(), 5);
    EXPECT_EQ(rows(), 1);
}

TEST_F(startup_table_status, rolls_back_with_the_callers_transaction) {
    update_tables_status(conn(), QStringLiteral("stock"), 1);
    const QString before = table_change_time(conn(), QStringLiteral("stock"), 1);
    {
        db::transaction tx(conn());
        update_tables_status(conn(), QStringLiteral("stock"), 1);
        // center has no row yet, so the rollback must undo an insert here as well as the update of
        // stock.
        update_tables_status(conn(), QStringLiteral("center"), 1);
    }  // not committed
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("stock"), 1), before);
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("center"), 1), QString());
}

// Workstations that all stamp a table nobody stamped yet, at one moment:
// each gets its row or takes the other's, and none fails on the unique key.
TEST_F(startup_table_status, simultaneous_first_stamps_never_fail) {
    constexpr int workers = 8;
    constexpr int tables = 25;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // The number w is copied because the loop goes on changing it; the counters are shared by
    // reference, so they must outlive the threads.
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            // An exception leaving a thread's function would end the whole process, so it is
            // counted instead.
            try {
                db::connection c(settings(), QStringLiteral("stamp%1").arg(w));
                c.open_database(conn().database_name(), false);
                // Raised only once connected; the loop below then holds each worker until all
                // eight are ready, so that their first stamps collide.
                ++ready;
                while (ready < workers)
                    std::this_thread::yield();
                for (int t = 0; t < tables; ++t)
                    update_tables_status(c, QStringLiteral("table_%1").arg(t), 1);
            } catch (const std::exception&) {
                ++failures;
                // A worker that failed to connect must count as ready too, or the others would
                // wait for it forever. A later failure pushes the count past 8, which the "less
                // than" test allows.
                ++ready;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // 8 workers times 25 tables make 200 stamps but only 25 rows.
    EXPECT_EQ(rows(), tables);
}

}  // namespace
