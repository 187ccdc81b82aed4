#include "platform/ui/report/background_work.h"

#include "platform/db/connection.h"

#include <QMetaObject>
#include <QThread>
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
                    this, [this, generation, step = std::move(step)] { run_step(generation, step); },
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
        QMetaObject::invokeMethod(this, [this, generation, failure] { finished(generation, failure); },
                                  Qt::QueuedConnection);
    }));
    worker_->thread->start();
}

void background_work::stop() {
    ++generation_;  // whatever the old work still has on its way is dropped
    running_ = false;
    if (state_)
        state_->halt();
    if (worker_ && worker_->thread)
        worker_->thread->wait();
    worker_.reset();
    state_.reset();
}

void background_work::run_step(unsigned generation, const std::function<void()>& step) {
    if (generation == generation_)
        step();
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
