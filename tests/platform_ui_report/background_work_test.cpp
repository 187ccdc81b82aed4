#include "platform/ui/report/background_work.h"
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

}  // namespace
