#include "platform/db/aside_work.h"

#include "platform/db/connection.h"

#include <QThread>
#include <atomic>
#include <mutex>

namespace db {

struct aside_work::state {
    std::mutex lock;
    bool cancelled = false;
    std::unique_ptr<interrupter> stop;
    std::exception_ptr failure;
    std::atomic<bool> ended{false};

    void cancel() {
        std::lock_guard guard(lock);
        cancelled = true;
        if (stop)
            stop->interrupt();
    }
};

aside_work::aside_work(const connection& like, work w) : state_(std::make_shared<state>()) {
    const connection_settings settings = like.settings();
    const QString database = like.database_name();
    thread_.reset(QThread::create([s = state_, settings, database, w = std::move(w)] {
        try {
            connection own(settings, QStringLiteral("aside_work"));
            own.open_database(database, false);
            {
                std::lock_guard guard(s->lock);
                s->stop = own.make_interrupter();
                if (s->cancelled)
                    s->stop->interrupt();
            }
            try {
                w(own);
            } catch (...) {
                s->failure = std::current_exception();
            }
            // The interrupter goes before the connection closes.
            std::lock_guard guard(s->lock);
            s->stop.reset();
        } catch (...) {
            s->failure = std::current_exception();
        }
        s->ended = true;
    }));
    thread_->start();
}

aside_work::~aside_work() {
    cancel();
}

bool aside_work::done() const {
    return state_->ended;
}

void aside_work::wait() {
    thread_->wait();
    if (state_->failure)
        std::rethrow_exception(state_->failure);
}

void run_events_until_finished(QThread& thread, QEventLoop::ProcessEventsFlags events) {
    QEventLoop waiting;
    // Connected before the look at its end: an end after the look arrives
    // as a posted event the loop runs.
    QObject::connect(&thread, &QThread::finished, &waiting, &QEventLoop::quit);
    if (!thread.isFinished())
        waiting.exec(events);
}

void aside_work::answer_until_done(QEventLoop::ProcessEventsFlags events) {
    run_events_until_finished(*thread_, events);
}

void aside_work::wait_answering() {
    answer_until_done(QEventLoop::ExcludeUserInputEvents);
    wait();
}

void aside_work::cancel() {
    interrupt();
    thread_->wait();
}

void aside_work::interrupt() {
    state_->cancel();
}

bool aside_work::cancelled() const {
    std::lock_guard guard(state_->lock);
    return state_->cancelled;
}

}  // namespace db
