#include "platform/ui/report/background_work.h"
#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

using namespace ui;

namespace {

class background_work_test : public test_support::db_test {
protected:
    // Waits for the work's end, the event loop running.
    void run_out(background_work& work) {
        for (int guard = 0; work.running() && guard < 20000; ++guard)
            QTest::qWait(1);
        ASSERT_FALSE(work.running());
    }
};

// A reader that hands its steps over faster than the window runs them: the
// steps run all, in order, and the end after the last; meanwhile the event
// loop takes its turns (a timer of the window runs between the steps), so a
// backlog of steps never holds the window up at once.
TEST_F(background_work_test, a_backlog_of_steps_runs_in_order_with_the_event_loop_between_them) {
    constexpr int steps = 30;
    background_work work;
    std::vector<int> ran;
    int ended_after = -1;
    bool complete = false;
    work.on_end = [&](bool ok, std::exception_ptr) {
        complete = ok;
        ended_after = static_cast<int>(ran.size());
    };
    // How many steps had run each time the window's timer ran.
    std::vector<int> seen;
    QTimer window_timer;
    window_timer.setInterval(0);
    QObject::connect(&window_timer, &QTimer::timeout, [&] { seen.push_back(static_cast<int>(ran.size())); });
    window_timer.start();
    std::atomic<bool> handed{false};
    work.start(conn(), [&ran, &handed](db::connection&, const background_work::step_sink& give) {
        for (int i = 0; i < steps; ++i)
            if (!give([&ran, i] {
                    ran.push_back(i);
                    QThread::msleep(2);  // a step with work in it
                }))
                return;
        handed = true;
    });
    // The window busy while the reader hands every step over: they wait
    // all at once when the event loop comes back.
    while (!handed)
        QThread::msleep(1);
    run_out(work);
    ASSERT_EQ(static_cast<int>(ran.size()), steps);
    for (int i = 0; i < steps; ++i)
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(complete);
    EXPECT_EQ(ended_after, steps);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int n) { return n > 0 && n < steps; }))
        << "the window's timer never ran while steps were waiting";
}

// A stop while steps still wait for their turn runs none of them, and no
// end; a new start's steps alone run after it.
TEST_F(background_work_test, a_stop_drops_the_steps_still_waiting) {
    background_work work;
    std::vector<int> ran;
    int ends = 0;
    work.on_end = [&](bool, std::exception_ptr) { ++ends; };
    work.start(conn(), [&ran](db::connection&, const background_work::step_sink& give) {
        for (int i = 0; i < 50; ++i)
            if (!give([&ran, i] {
                    ran.push_back(i);
                    QThread::msleep(2);
                }))
                return;
    });
    // The first steps run; the rest still wait when the stop comes.
    for (int guard = 0; ran.empty() && guard < 20000; ++guard)
        QTest::qWait(1);
    ASSERT_FALSE(ran.empty());
    work.stop();
    const std::size_t at_stop = ran.size();
    EXPECT_LT(at_stop, std::size_t(50));
    work.start(conn(), [&ran](db::connection&, const background_work::step_sink& give) {
        for (int i = 100; i < 103; ++i)
            if (!give([&ran, i] { ran.push_back(i); }))
                return;
    });
    run_out(work);
    QTest::qWait(20);  // whatever the stopped work still had on its way
    ASSERT_EQ(ran.size(), at_stop + 3);
    EXPECT_EQ(std::vector<int>(ran.begin() + static_cast<std::ptrdiff_t>(at_stop), ran.end()), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(ends, 1);
}


// Works on a session share its connection from one to the next (a
// temporary table one makes is there for the next); a failed work is
// reported and leaves the next a fresh connection, and so does a stop in
// the middle of a work: the works after both run through.
TEST_F(background_work_test, works_on_a_session_keep_its_connection_until_one_fails_or_is_stopped) {
    db::aside_session session;
    background_work work;
    bool complete = false;
    std::exception_ptr failure;
    int ends = 0;
    work.on_end = [&](bool ok, std::exception_ptr f) {
        complete = ok;
        failure = f;
        ++ends;
    };
    // Whether the work's connection holds the temporary table, as a step.
    bool holds = false;
    const auto look = [&] {
        work.start(session, conn(), [&holds](db::connection& own, const background_work::step_sink& give) {
            const bool there = own.sql().temp_table_exists(own, QStringLiteral("kept_here"));
            give([&holds, there] { holds = there; });
        });
        run_out(work);
        EXPECT_TRUE(complete);
        return holds;
    };
    work.start(session, conn(), [](db::connection& own, const background_work::step_sink&) {
        own.exec_direct(QStringLiteral("CREATE TEMP TABLE kept_here (n INTEGER)"));
    });
    run_out(work);
    ASSERT_TRUE(complete);
    EXPECT_TRUE(look());
    EXPECT_TRUE(look()) << "the connection was not kept from work to work";

    work.start(session, conn(), [](db::connection& own, const background_work::step_sink&) {
        own.query(QStringLiteral("SELECT no_such_column FROM kept_here"));
    });
    run_out(work);
    EXPECT_FALSE(complete);
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), db::db_exception);
    EXPECT_FALSE(look()) << "a failed work's connection was kept";

    // A work stopped while it still reads: the next runs through.
    std::atomic<bool> reading{false};
    work.start(session, conn(), [&reading](db::connection& own, const background_work::step_sink& give) {
        for (;;) {
            own.scalar(QStringLiteral("SELECT 1"));
            reading = true;
            if (!give([] {}))
                return;
        }
    });
    while (!reading)
        QThread::msleep(1);
    const int ends_before = ends;
    work.stop();
    EXPECT_FALSE(work.running());
    QTest::qWait(20);  // whatever the stopped work still had on its way
    EXPECT_EQ(ends, ends_before) << "the stopped work reported an end";
    look();
}

}  // namespace

namespace {

// A step that needs the whole list (an export, a letter filter of a list
// still coming) waits for the work from inside the window's run of steps,
// when the reader has handed every step and its end over already: the wait
// must run those that are left, not sleep for events that never come.
TEST_F(background_work_test, a_wait_from_inside_a_step_runs_the_steps_left_and_the_end) {
    background_work work;
    std::vector<int> ran;
    bool complete = false;
    work.on_end = [&](bool ok, std::exception_ptr) { complete = ok; };
    bool waited_inside = false;
    std::atomic<bool> handed{false};
    work.start([&](const background_work::step_sink& give) {
        give([&] {
            ran.push_back(0);
            work.wait_done();
            waited_inside = true;
        });
        give([&ran] { ran.push_back(1); });
        handed = true;
    });
    // The reader ends while the window is busy: both steps and the end wait
    // in the queue when the window comes back.
    while (!handed)
        QThread::msleep(1);
    QThread::msleep(20);
    // Should the wait sleep on, this stops it, and the end never comes.
    bool stopped_by_guard = false;
    QTimer::singleShot(5000, [&] {
        stopped_by_guard = true;
        work.stop();
    });
    run_out(work);
    EXPECT_FALSE(stopped_by_guard) << "the wait inside the step slept until the work was stopped";
    EXPECT_TRUE(waited_inside);
    EXPECT_TRUE(complete);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

}  // namespace
