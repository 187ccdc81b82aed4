#pragma once

#include <QObject>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

class QTimer;

namespace db {
class aside_session;
class aside_work;
class connection;
struct connection_settings;
}  // namespace db

namespace ui {

// Runs long reading work on a connection of its own, in a thread of its
// own, while the window goes on answering: the work hands each finished
// piece over as a step that runs on the window thread (a panel's rows, a
// page of a list), in order. Stopping (a new start, stop(), the owner's
// end) interrupts the statement running at that moment and waits for the
// thread; a step handed over before the stop is never run. Steps that
// arrive faster than the window takes them wait their turn: each turn of the
// event loop runs them for a few milliseconds at most (a step is never cut),
// so that a fast reader never holds the window up with a backlog of steps.
//
//   work.on_end = [this](bool complete, std::exception_ptr failure) { ... };
//   work.start(conn, [company](db::connection& own, const ui::background_work::step_sink& give) {
//       auto rows = read_panel(own, company);
//       if (!give([rows = std::move(rows), grid] { grid->set_rows(rows); })) return;
//       ...
//   });
class background_work : public QObject {
public:
    // Hands one step over; false once the work is stopped, and it should return.
    using step_sink = std::function<bool(std::function<void()> step)>;
    // Runs on the worker thread. It must not touch widgets or the window's
    // connection: what it needs from the window it takes by value; the
    // steps it hands over may touch both.
    using task = std::function<void(db::connection& own, const step_sink& give)>;

    // Work that reads no database (rows already read, shaped for a grid):
    // the same hand-overs, without a connection.
    using plain_task = std::function<void(const step_sink& give)>;

    explicit background_work(QObject* parent = nullptr);
    ~background_work() override;

    // Stops the work under way, then starts `work` on a connection of its
    // own to the database `like` has open.
    void start(const db::connection& like, task work);
    // The same on a connection to `database` opened with `settings`.
    void start(db::connection_settings settings, QString database, task work);
    // The same on `session`'s thread and the connection it keeps open from
    // work to work (a search repeated costs no new connection); a failed or
    // stopped work leaves it to open a fresh one for the next, and so does
    // another database. The session must outlive the work.
    void start(db::aside_session& session, const db::connection& like, task work);
    // Stops the work under way, then starts `work` in a thread of its own.
    void start(plain_task work);
    // Stops the work under way (nothing when none); on_end is not called.
    void stop();
    // True from start() until the last step ran, the work failed or it was stopped.
    bool running() const { return running_; }
    // Until the work under way has ended (at once when none): this thread's
    // events run meanwhile, the work's steps and the window's drawing
    // included, while what the user types or clicks waits for after, so
    // that a reader needing all the work brings (the whole list) takes it
    // without a second start under the first.
    void wait_done();
    // At most this many steps wait for the window at once (0, the default:
    // no bound): a hand-over then waits until the window took an earlier
    // one, so the window is never handed a pile of steps to run in one go.
    // For the works started after.
    void set_steps_ahead(int steps) { steps_ahead_ = steps; }

    // On the window thread after the last step: complete, or false with the
    // failure when the work threw.
    std::function<void(bool complete, std::exception_ptr failure)> on_end;

private:
    struct shared_state;
    struct worker;
    // Starts `body` in a thread of its own; it gets the sink of its steps.
    void launch(std::function<void(const std::shared_ptr<shared_state>&, const step_sink&)> body);
    // Stops the work under way and makes the state of the next.
    std::shared_ptr<shared_state> begin();
    // The sink of a work's steps, called on its thread.
    step_sink sink(const std::shared_ptr<shared_state>& state, unsigned generation);
    // Hands the work's end over after its steps, unless it was stopped.
    void post_end(const std::shared_ptr<shared_state>& state, unsigned generation, std::exception_ptr failure);
    void queue_step(unsigned generation, std::function<void()> step);
    void ask_turn();
    // Runs the waiting steps until the turn's time is spent, then leaves
    // the rest for the next turn.
    void run_steps();
    void finished(unsigned generation, std::exception_ptr failure);

    std::shared_ptr<shared_state> state_;
    std::unique_ptr<worker> worker_;
    // The work on a session (see start).
    std::unique_ptr<db::aside_work> aside_;
    unsigned generation_ = 0;
    bool running_ = false;
    int steps_ahead_ = 0;
    // Steps handed over and not run yet, in order; the end once they ran.
    std::deque<std::function<void()>> waiting_;
    QTimer* turn_ = nullptr;
};

}  // namespace ui
