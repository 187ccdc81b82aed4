#include "platform/ui/report/background_rows.h"

#include "platform/db/connection.h"

#include <QMetaObject>
#include <QThread>
#include <mutex>

namespace ui {

// What the window thread and one worker share: the stop, and the worker
// connection's interrupter while it is open.
struct background_rows::shared_state {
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

struct background_rows::worker {
    std::unique_ptr<QThread> thread;
};

background_rows::background_rows(QObject* parent) : QObject(parent) {}

background_rows::~background_rows() { stop(); }

void background_rows::start(const db::connection& like, reader read) {
    stop();
    const unsigned generation = ++generation_;
    running_ = true;
    done_ = 0;
    total_ = 0;
    auto state = std::make_shared<shared_state>();
    state_ = state;
    const db::connection_settings settings = like.settings();
    const QString database = like.database_name();
    worker_ = std::make_unique<worker>();
    worker_->thread.reset(QThread::create([this, state, settings, database, generation, read = std::move(read)] {
        std::exception_ptr failure;
        try {
            db::connection own(settings, QStringLiteral("background_rows"));
            own.open_database(database, false);
            {
                std::lock_guard guard(state->lock);
                state->stop = own.make_interrupter();
                if (state->stopped)
                    state->stop->interrupt();
            }
            const page_sink give = [this, state, generation](std::vector<QStringList>&& rows, int total) {
                if (state->halted())
                    return false;
                QMetaObject::invokeMethod(
                    this, [this, generation, rows = std::move(rows), total]() mutable {
                        deliver(generation, std::move(rows), total);
                    },
                    Qt::QueuedConnection);
                return !state->halted();
            };
            try {
                read(own, give);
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

void background_rows::stop() {
    ++generation_;  // whatever the old fill still has on its way is dropped
    running_ = false;
    if (state_)
        state_->halt();
    if (worker_ && worker_->thread)
        worker_->thread->wait();
    worker_.reset();
    state_.reset();
}

void background_rows::deliver(unsigned generation, std::vector<QStringList> rows, int total) {
    if (generation != generation_)
        return;
    done_ += static_cast<int>(rows.size());
    total_ = total;
    if (on_rows)
        on_rows(std::move(rows), done_, total_);
}

void background_rows::finished(unsigned generation, std::exception_ptr failure) {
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
