#include "platform/ui/report/background_rows.h"
#include "platform/db/connection.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>

using namespace ui;

namespace {

// A window that counts its drawings, the count readable from another thread.
class counted_window : public QWidget {
public:
    std::atomic<int> drawn{0};

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++drawn;
        return QWidget::event(e);
    }
};

class background_rows_test : public test_support::db_test {
protected:
    // The event loop run until `done` holds, ten seconds at most.
    static bool run_until(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QTest::qWait(1);
        return done();
    }
};

// A fill started after the drawing is running at once but reads nothing,
// and tells no start, until the drawing the window had asked for is done;
// then it reads every page.
TEST_F(background_rows_test, a_start_after_drawing_reads_once_the_window_has_drawn) {
    counted_window window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    ASSERT_TRUE(run_until([&] { return window.drawn > 0; }));
    background_rows fill;
    std::vector<QStringList> got;
    fill.on_rows = [&](std::vector<QStringList> rows, int, int) { got.insert(got.end(), rows.begin(), rows.end()); };
    int started = 0, drawn_at_start = -1;
    fill.on_start = [&] {
        ++started;
        drawn_at_start = window.drawn;
    };
    std::atomic<int> drawn_at_read{-1};
    const int drawn_before = window.drawn;
    window.update();
    fill.start_after_drawing(conn(), [&](db::connection&, const background_rows::page_sink& give) {
        drawn_at_read = window.drawn.load();
        give({QStringList{QStringLiteral("الف")}}, 2) && give({QStringList{QStringLiteral("ب")}}, 2);
    });
    EXPECT_TRUE(fill.running());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(drawn_at_read.load(), -1);
    ASSERT_TRUE(run_until([&] { return !fill.running(); }));
    EXPECT_GT(drawn_at_read.load(), drawn_before) << "the rest was read before the window drew";
    EXPECT_EQ(started, 1);
    EXPECT_GT(drawn_at_start, drawn_before) << "the start was told before the window drew";
    EXPECT_EQ(got, (std::vector<QStringList>{{QStringLiteral("الف")}, {QStringLiteral("ب")}}));
}

// A stop, or another start, before the drawing leaves the waiting start
// undone: its reader never runs and no end comes of it.
TEST_F(background_rows_test, a_start_waiting_for_the_drawing_is_undone_by_a_stop_or_a_later_start) {
    background_rows fill;
    int ends = 0;
    fill.on_end = [&](bool, std::exception_ptr) { ++ends; };
    std::atomic<int> first{0}, second{0};
    fill.start_after_drawing(conn(), [&](db::connection&, const background_rows::page_sink&) { ++first; });
    fill.stop();
    EXPECT_FALSE(fill.running());
    fill.start_after_drawing(conn(), [&](db::connection&, const background_rows::page_sink&) { ++first; });
    fill.start_after_drawing(conn(), [&](db::connection&, const background_rows::page_sink&) { ++second; });
    ASSERT_TRUE(run_until([&] { return !fill.running(); }));
    QTest::qWait(20);  // whatever an undone start might still have on its way
    EXPECT_EQ(first.load(), 0);
    EXPECT_EQ(second.load(), 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
