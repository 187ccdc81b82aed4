#include "platform/ui/report/background_work.h"

#include "platform/db/connection.h"

#include <QMetaObject>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <mutex>

namespace ui {

// What the window thread and one worker share: the stop, and the worker
// connection's interrupter while it is open.
struct background_work::shared_state {
    std::mutex lock;
    bool stopped = false;
    std::unique_ptr<db::interrupter> stop;

    void halt() {
        std::lock_guard guard(lock);
        if (stopped)
            return;
        stopped = true;
        if (stop)
            stop->interrupt();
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
    stop();
    const unsigned generation = ++generation_;
    running_ = true;
    auto state = std::make_shared<shared_state>();
    state_ = state;
    const db::connection_settings settings = like.settings();
    const QString database = like.database_name();
    worker_ = std::make_unique<worker>();
    worker_->thread.reset(QThread::create([this, state, settings, database, generation, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            db::connection own(settings, QStringLiteral("background_work"));
            own.open_database(database, false);
            {
                std::lock_guard guard(state->lock);
                state->stop = own.make_interrupter();
                if (state->stopped)
                    state->stop->interrupt();
            }
            const step_sink give = [this, state, generation](std::function<void()> step) {
                if (state->halted())
                    return false;
                QMetaObject::invokeMethod(
                    this, [this, generation, step = std::move(step)]() mutable { queue_step(generation, std::move(step)); },
                    Qt::QueuedConnection);
                return !state->halted();
            };
            try {
                work(own, give);
            } catch (...) {
                failure = std::current_exception();
            }
            // The interrupter goes before the connection closes.
            std::lock_guard guard(state->lock);
            state->stop.reset();
        } catch (...) {
            failure = std::current_exception();
        }
        if (state->halted())
            return;
        // The end goes after the steps still waiting their turn.
        QMetaObject::invokeMethod(
            this, [this, generation, failure] { queue_step(generation, [this, generation, failure] { finished(generation, failure); }); },
            Qt::QueuedConnection);
    }));
    worker_->thread->start();
}

void background_work::stop() {
    ++generation_;  // whatever the old work still has on its way is dropped
    running_ = false;
    waiting_.clear();
    if (state_)
        state_->halt();
    if (worker_ && worker_->thread)
        worker_->thread->wait();
    worker_.reset();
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

void background_work::finished(unsigned generation, std::exception_ptr failure) {
    if (generation != generation_)
        return;
    running_ = false;
    if (worker_ && worker_->thread)
        worker_->thread->wait();
    worker_.reset();
    state_.reset();
    if (on_end)
        on_end(!failure, failure);
}

}  // namespace ui
