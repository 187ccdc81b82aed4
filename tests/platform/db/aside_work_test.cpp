/*
 * Tests database work that runs aside on a connection of its own, either within a session or
 * alone. Works of one session run in turn on a shared connection; a work without a session has a
 * connection that ends with it. A temporary table marks the connection: finding it again later
 * means that the same connection is still in use. Where the order matters, a promise holds the
 * first work back until the test has queued, cancelled or ended what it needs to.
 */
#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/doc_table.h"

#include <future>
#include <thread>
#include <vector>

namespace {

class aside_work_test : public test_support::doc_table_test {
protected:
    // Whether the connection the work runs on holds the temporary table an
    // earlier work made (a temporary table lives as long as its connection).
    bool holds_temporary(db::aside_session& session) {
        bool holds = false;
        db::aside_work w(session, conn(), [&holds](db::connection& own) {
            holds = own.sql().temp_table_exists(own, QStringLiteral("kept_here"));
        });
        // The work writes to the local variable through a reference, so it must have finished
        // before the value is read and the function returns.
        w.wait();
        return holds;
    }
    void make_temporary(db::aside_session& session) {
        db::aside_work w(session, conn(), [](db::connection& own) {
            own.exec_direct(QStringLiteral("CREATE TEMP TABLE kept_here (n INTEGER)"));
        });
        w.wait_answering();
    }
};

TEST_F(aside_work_test, works_of_one_session_share_its_connection_and_a_failure_opens_a_fresh_one) {
    db::aside_session session;
    make_temporary(session);
    EXPECT_TRUE(holds_temporary(session));
    {
        db::aside_work failing(session, conn(), [](db::connection& own) {
            own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (1, 'far too long a name')"));
        });
        // The failure happens inside the work, and wait is where it reaches the caller as an
        // exception.
        EXPECT_THROW(failing.wait(), db::db_exception);
    }
    // The marker table is gone, so the session is no longer on the connection where the work
    // failed.
    EXPECT_FALSE(holds_temporary(session));
    // What the works wrote is on the window's database.
    db::aside_work writing(session, conn(), [](db::connection& own) {
        own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (2, 'second')"));
    });
    writing.wait();
    EXPECT_EQ(count(), 1);
}

TEST_F(aside_work_test, work_cancelled_before_its_turn_never_runs) {
    db::aside_session session;
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    // Keeps the session busy until the gate opens, so the second work is surely still queued when
    // it is cancelled.
    db::aside_work first(session, conn(), [gate](db::connection&) { gate.wait(); });
    std::atomic<bool> ran = false;
    db::aside_work second(session, conn(), [&ran](db::connection& own) {
        ran = true;
        own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (1, 'cancelled')"));
    });
    // Cancelling on another thread leaves this one free to open the gate; if cancel waited for the
    // work's turn while the gate was shut, calling it here would hang the test.
    std::thread cancelling([&second] { second.cancel(); });
    // The gate may open only after the cancellation is noted; otherwise the second work could
    // start first and write its row.
    while (!second.cancelled())
        std::this_thread::yield();
    go.set_value();
    // A thread that is still joinable when destroyed ends the program, so it is joined before the
    // checks.
    cancelling.join();
    first.wait();
    EXPECT_TRUE(second.done());
    EXPECT_FALSE(ran);
    EXPECT_EQ(count(), 0);
    // The session goes on with the next work.
    EXPECT_FALSE(holds_temporary(session));
}

// A session told to end (the lists of a binding, queued at once) still runs
// every work queued before, in turn, before its thread and connection go.
TEST_F(aside_work_test, a_session_told_to_end_runs_every_work_queued_before_it_in_turn) {
    db::aside_session session;
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    // Needs no lock: the works of a session run one after the other, and the test reads the vector
    // after waiting for both.
    std::vector<int> order;
    db::aside_work first(session, conn(), [gate, &order](db::connection& own) {
        gate.wait();
        order.push_back(1);
        own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (1, 'first')"));
    });
    db::aside_work second(session, conn(), [&order](db::connection& own) {
        order.push_back(2);
        own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (2, 'second')"));
    });
    // Called while the first work is held and the second still waits its turn, so both have yet to
    // finish when the session is told to end.
    session.end_when_done();
    go.set_value();
    // The later work is waited for first; it can finish only once the first has run.
    EXPECT_NO_THROW(second.wait());
    EXPECT_NO_THROW(first.wait());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(count(), 2);
}

TEST_F(aside_work_test, work_without_session_closes_its_connection_at_its_end) {
    {
        db::aside_work w(conn(), [](db::connection& own) {
            own.exec_direct(QStringLiteral("CREATE TEMP TABLE kept_here (n INTEGER)"));
        });
        w.wait();
    }
    // Started after the first work object is gone. A connection that was kept and used again would
    // still hold the marker table.
    db::aside_work again(conn(), [](db::connection& own) {
        EXPECT_FALSE(own.sql().temp_table_exists(own, QStringLiteral("kept_here")));
        own.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (3, 'third')"));
    });
    again.wait();
    EXPECT_EQ(count(), 1);
}

}  // namespace
