#include "platform/ui/report/background_work.h"

#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/hand_over.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <mutex>

namespace ui {

// What the window thread and one worker share: the stop, the worker
// connection's interrupter while it is open, and the steps handed over and
// not run yet.
struct background_work::shared_state {
    std::mutex lock;
    std::condition_variable taken;  // a step ran, or the work stopped
    bool stopped = false;
    std::unique_ptr<db::interrupter> stop;
    int queued = 0;
    int ahead = 0;  // 0: no bound

    void halt() {
        {
            std::lock_guard guard(lock);
            if (stopped)
                return;
            stopped = true;
            if (stop)
                stop->interrupt();
        }
        taken.notify_all();
    }
    bool halted() {
        std::lock_guard guard(lock);
        return stopped;
    }
};

struct background_work::worker {
    std::unique_ptr<QThread> thread;
};

background_work::background_work(QObject* parent) : QObject(parent) {}

background_work::~background_work() { stop(); }

void background_work::start(const db::connection& like, task work) {
    start(like.settings(), like.database_name(), std::move(work));
}

void background_work::start(db::connection_settings settings, QString database, task work) {
    launch([settings = std::move(settings), database = std::move(database),
            work = std::move(work)](const std::shared_ptr<shared_state>& state,
                                                        const step_sink& give) {
        db::connection own(settings, QStringLiteral("background_work"));
        own.open_database(database, false);
        {
            std::lock_guard guard(state->lock);
            state->stop = own.make_interrupter();
            if (state->stopped)
                state->stop->interrupt();
        }
        // The interrupter goes before the connection closes, whatever the work does.
        const auto forget = qScopeGuard([&state] {
            std::lock_guard guard(state->lock);
            state->stop.reset();
        });
        work(own, give);
    });
}

void background_work::start(plain_task work) {
    launch([work = std::move(work)](const std::shared_ptr<shared_state>&, const step_sink& give) { work(give); });
}

background_work::step_sink background_work::sink(const std::shared_ptr<shared_state>& state, unsigned generation) {
    return [this, state, generation](std::function<void()> step) {
        {
            // With a bound, the worker waits while the window has that
            // many steps still to run: each runs as an event of its own.
            std::unique_lock held(state->lock);
            state->taken.wait(held, [&] {
                return state->stopped || state->ahead <= 0 || state->queued < state->ahead;
            });
            if (state->stopped)
                return false;
            ++state->queued;
        }
        db::hand_over(this, [this, state, generation, step = std::move(step)]() mutable {
            queue_step(generation, [state, step = std::move(step)] {
                {
                    std::lock_guard held(state->lock);
                    --state->queued;
                }
                state->taken.notify_all();
                step();
            });
        });
        return !state->halted();
    };
}

void background_work::post_end(const std::shared_ptr<shared_state>& state, unsigned generation,
                               std::exception_ptr failure) {
    if (state->halted())
        return;
    // The end goes after the steps still waiting their turn.
    db::hand_over(this, [this, generation, failure] {
        queue_step(generation, [this, generation, failure] { finished(generation, failure); });
    });
}

std::shared_ptr<background_work::shared_state> background_work::begin() {
    stop();
    running_ = true;
    auto state = std::make_shared<shared_state>();
    state->ahead = steps_ahead_;
    state_ = state;
    return state;
}

void background_work::launch(std::function<void(const std::shared_ptr<shared_state>&, const step_sink&)> body) {
    const std::shared_ptr<shared_state> state = begin();
    const unsigned generation = ++generation_;
    worker_ = std::make_unique<worker>();
    worker_->thread = db::make_thread([this, state, generation, body = std::move(body)]() mutable {
        std::exception_ptr failure;
        try {
            body(state, sink(state, generation));
        } catch (...) {
            failure = std::current_exception();
        }
        // What the work holds goes here, in its own thread, not in the
        // window's when the thread object is dropped.
        body = nullptr;
        post_end(state, generation, failure);
    });
    worker_->thread->start();
}

void background_work::start(db::aside_session& session, const db::connection& like, task work) {
    const std::shared_ptr<shared_state> state = begin();
    const unsigned generation = ++generation_;
    // The session's work interrupts its own statement when stopped (see
    // stop), and a stopped or failed work leaves the session to open a
    // fresh connection for the next.
    aside_ = std::make_unique<db::aside_work>(
        session, like,
        [this, state, generation, work = std::move(work)](db::connection& own) mutable {
            // What the work holds goes on the session's thread as well.
            const auto drop = qScopeGuard([&work] { work = nullptr; });
            work(own, sink(state, generation));
        },
        [this, state, generation](std::exception_ptr failure) { post_end(state, generation, failure); });
}

void background_work::stop() {
    ++generation_;  // whatever the old work still has on its way is dropped
    running_ = false;
    waiting_.clear();
    if (state_)
        state_->halt();
    if (worker_ && worker_->thread)
        db::finished_thread(*worker_->thread);
    worker_.reset();
    // Interrupts the session's statement and waits for the work's end.
    aside_.reset();
    state_.reset();
}

namespace {

// The most a turn of the event loop spends on steps before it lets the
// window draw and answer.
constexpr qint64 steps_per_turn_ms = 8;

}  // namespace

void background_work::queue_step(unsigned generation, std::function<void()> step) {
    if (generation != generation_)
        return;
    waiting_.push_back(std::move(step));
    ask_turn();
}

void background_work::ask_turn() {
    if (!turn_) {
        // A timer's turn, not a posted call: the event loop draws and runs
        // the other timers between two turns.
        turn_ = new QTimer(this);
        turn_->setSingleShot(true);
        turn_->setInterval(0);
        QObject::connect(turn_, &QTimer::timeout, this, [this] { run_steps(); });
    }
    if (!turn_->isActive())
        turn_->start();
}

void background_work::run_steps() {
    // Whatever waits is the present work's: a stop empties the queue.
    const QPointer<background_work> self(this);
    QElapsedTimer turn;
    turn.start();
    while (!waiting_.empty()) {
        std::function<void()> step = std::move(waiting_.front());
        waiting_.pop_front();
        step();  // may stop the work, start another, or end the owner
        if (!self)
            return;
        if (turn.elapsed() >= steps_per_turn_ms)
            break;
    }
    if (!waiting_.empty())
        ask_turn();
}

void background_work::wait_done() {
    const QPointer<background_work> self(this);
    while (self && running_) {
        // Called from inside a step, the steps left (the end among them)
        // may all be queued already while the turn that runs them is spent:
        // without a new turn nothing would come to wake the wait.
        if (!waiting_.empty())
            ask_turn();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

void background_work::finished(unsigned generation, std::exception_ptr failure) {
    if (generation != generation_)
        return;
    running_ = false;
    if (worker_ && worker_->thread)
        db::finished_thread(*worker_->thread);
    worker_.reset();
    aside_.reset();
    state_.reset();
    if (on_end)
        on_end(!failure, failure);
}

}  // namespace ui
