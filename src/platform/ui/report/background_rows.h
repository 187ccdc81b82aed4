#pragma once

#include "platform/ui/report/background_work.h"

#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class connection;
}

namespace ui {

// Reads the rest of a long list on a connection of its own, in a thread of
// its own, and hands the rows to the window thread page by page while the
// window goes on answering: the screen shows what is in, the user may work,
// scroll or cancel. Stopping (a new start, stop(), the owner's end)
// interrupts the statement running at that moment and waits for the thread;
// a page read before the stop is never handed over.
//
//   fill.on_rows = [grid](std::vector<QStringList> rows, int done, int total) { grid->append_rows(...); };
//   fill.on_end = [this](bool complete) { ... };
//   fill.start(conn, [criteria](db::connection& own, const ui::background_rows::page_sink& give) {
//       ... read a page; if (!give(std::move(rows), total)) return; ...
//   });
class background_rows : public QObject {
public:
    // Hands one page over (`total`: the rows expected in all, 0 when not
    // known); false once the fill is stopped, and the reader should return.
    using page_sink = std::function<bool(std::vector<QStringList>&& rows, int total)>;
    // Runs on the worker thread: reads the pages and gives them over. It must
    // not touch widgets or the window's connection.
    using reader = std::function<void(db::connection& own, const page_sink& give)>;

    explicit background_rows(QObject* parent = nullptr);
    ~background_rows() override;

    // Stops a fill under way, then starts `read` on a connection of its own to
    // the database `like` has open.
    void start(const db::connection& like, reader read);
    // The same once the window has drawn what it was given before: the
    // start waits for the turn of the event loop after the drawing already
    // asked for, so that the first screen of a list is on the screen before
    // the reading of its rest shares the machine with it. The database is
    // the one `like` has open now. Running from now on.
    void start_after_drawing(const db::connection& like, reader read);
    // Stops the fill under way (nothing when none), or the start waiting
    // for the drawing; on_end is not called.
    void stop();
    // True from start() until the last page was handed over, the reader
    // failed or the fill was stopped.
    bool running() const { return waiting_ || work_.running(); }
    // The rows handed over so far and the total last told.
    int done() const { return done_; }
    int total() const { return total_; }

    // On the window thread, in order: each page, then the end (complete:
    // every page was read; false with the failure when the reader threw).
    // On the window thread as the reading starts: at start(), or once the
    // window has drawn for start_after_drawing() (what shows the reading, a
    // bar, then changes nothing of the first screen's drawing).
    std::function<void()> on_start;
    std::function<void(std::vector<QStringList> rows, int done, int total)> on_rows;
    std::function<void(bool complete, std::exception_ptr failure)> on_end;

protected:
    void customEvent(QEvent* e) override;

private:
    void start_on(db::connection_settings settings, QString database, reader read);
    void deliver(std::vector<QStringList> rows, int total);

    background_work work_;
    int done_ = 0;
    int total_ = 0;
    // The start waiting for the drawing, and its number: a later start or
    // stop makes the event of an earlier one come to nothing.
    std::function<void()> waiting_;
    unsigned waiting_number_ = 0;
};

}  // namespace ui
