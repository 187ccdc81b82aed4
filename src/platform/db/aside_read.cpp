/*
 * Runs one piece of database work on its own thread, over a second connection opened like the
 * caller's. Owner and thread share a state whose lock guards the cancel flag and the interrupter.
 * Waiting joins the thread and rethrows its failure; destruction cancels and joins, dropping any
 * failure.
 */
#include "platform/db/aside_read.h"

#include "platform/db/connection.h"

#include <QThread>
#include <atomic>
#include <mutex>

namespace db {

struct aside_read::state {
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

aside_read::aside_read(const connection& like, work w) : state_(std::make_shared<state>()) {
    // Copied before the thread starts, so the worker never touches `like`.
    const connection_settings settings = like.settings();
    const QString database = like.database_name();
    thread_.reset(QThread::create([s = state_, settings, database, w = std::move(w)] {
        try {
            connection own(settings, QStringLiteral("aside_read"));
            own.open_database(database, false);
            {
                std::lock_guard guard(s->lock);
                s->stop = own.make_interrupter();
                // A cancel that came before the interrupter existed only set the flag, so it takes
                // effect here.
                if (s->cancelled)
                    s->stop->interrupt();
            }
            try {
                w(own);
            } catch (...) {
                // Caught here so that the interrupter is still reset below.
                s->failure = std::current_exception();
            }
            // The interrupter goes before the connection closes.
            std::lock_guard guard(s->lock);
            s->stop.reset();
        } catch (...) {
            s->failure = std::current_exception();
        }
        // Set after `own` has closed, on success and failure alike.
        s->ended = true;
    }));
    thread_->start();
}

aside_read::~aside_read() {
    cancel();
}

bool aside_read::done() const {
    return state_->ended;
}

void aside_read::wait() {
    thread_->wait();
    // Read without the lock: the thread has ended.
    if (state_->failure)
        std::rethrow_exception(state_->failure);
}

void aside_read::cancel() {
    state_->cancel();
    thread_->wait();
}

bool aside_read::cancelled() const {
    std::lock_guard guard(state_->lock);
    return state_->cancelled;
}

}  // namespace db
