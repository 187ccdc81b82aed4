#include "platform/db/aside_work.h"

#include "platform/db/connection.h"
#include "platform/db/hand_over.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace db {

struct aside_work::state {
    connection_settings settings;
    QString database;
    work body;
    aside_work::ended on_end;

    mutable std::mutex lock;
    std::condition_variable ended_signal;
    bool cancelled = false;
    bool ended = false;
    std::unique_ptr<interrupter> stop;
    std::exception_ptr failure;
    // The loop of wait_answering while it waits: told to quit at the end.
    QEventLoop* waiting = nullptr;

    void cancel() {
        std::lock_guard guard(lock);
        cancelled = true;
        if (stop)
            stop->interrupt();
    }
    void end() {
        if (on_end)
            on_end(failure);
        {
            std::lock_guard guard(lock);
            ended = true;
            // Posted under the lock: the loop cannot go before the event is
            // in its queue, and its going removes the event unread.
            if (waiting)
                hand_over(waiting, [loop = waiting] { loop->quit(); });
        }
        ended_signal.notify_all();
    }
};

struct aside_session::line {
    std::mutex lock;
    std::condition_variable queued;
    std::deque<std::shared_ptr<aside_work::state>> works;
    bool closing = false;
    std::unique_ptr<QThread> thread;

    // `last`: the session closes once its works are done.
    void add(std::shared_ptr<aside_work::state> s, bool last = false) {
        {
            std::lock_guard guard(lock);
            works.push_back(std::move(s));
            closing = closing || last;
        }
        queued.notify_one();
    }

    // The thread's body: the works in turn, on one connection kept open.
    void serve() {
        std::unique_ptr<connection> own;
        for (;;) {
            std::shared_ptr<aside_work::state> s;
            {
                std::unique_lock guard(lock);
                queued.wait(guard, [this] { return closing || !works.empty(); });
                if (works.empty())
                    break;
                s = std::move(works.front());
                works.pop_front();
            }
            run(own, *s);
            s->end();
        }
    }

    static void run(std::unique_ptr<connection>& own, aside_work::state& s) {
        // A work cancelled in its queue opens no connection only to end.
        {
            std::lock_guard guard(s.lock);
            if (s.cancelled)
                return;
        }
        bool failed = false;
        try {
            if (own && (own->database_name() != s.database.toLower() || !same_place(own->settings(), s.settings)))
                own.reset();
            if (!own) {
                own = std::make_unique<connection>(s.settings, QStringLiteral("aside_work"));
                own->open_database(s.database, false);
            }
            {
                std::lock_guard guard(s.lock);
                if (s.cancelled)
                    return;
                s.stop = own->make_interrupter();
            }
            try {
                s.body(*own);
            } catch (...) {
                s.failure = std::current_exception();
                failed = true;
            }
            // The interrupter goes before the connection can close.
            std::lock_guard guard(s.lock);
            s.stop.reset();
            failed = failed || s.cancelled;
        } catch (...) {
            s.failure = std::current_exception();
            failed = true;
        }
        // An interrupted connection refuses every later statement, and a
        // failed one may be lost: the next work opens a fresh one.
        if (failed)
            own.reset();
    }

    static bool same_place(const connection_settings& a, const connection_settings& b) {
        return a.kind == b.kind && a.data_folder == b.data_folder && a.host == b.host && a.port == b.port &&
               a.user == b.user && a.password == b.password && a.timeout_seconds == b.timeout_seconds &&
               a.search_path == b.search_path;
    }
};

aside_session::aside_session() : line_(std::make_shared<line>()) {
    line_->thread = make_thread([l = line_] { l->serve(); });
    line_->thread->start();
}

void aside_session::end_when_done() {
    {
        std::lock_guard guard(line_->lock);
        line_->closing = true;
    }
    line_->queued.notify_one();
}

aside_session::~aside_session() {
    end_when_done();
    finished_thread(*line_->thread);
}

namespace {
std::shared_ptr<aside_work::state> new_state(const connection& like, aside_work::work w) {
    auto s = std::make_shared<aside_work::state>();
    s->settings = like.settings();
    s->database = like.database_name();
    s->body = std::move(w);
    return s;
}
}  // namespace

aside_work::aside_work(const connection& like, work w)
    : state_(new_state(like, std::move(w))), own_(std::make_unique<aside_session>()) {
    // Its one work, then the thread ends and the connection closes with it.
    own_->line_->add(state_, true);
}

aside_work::aside_work(aside_session& session, const connection& like, work w, ended on_end)
    : state_(new_state(like, std::move(w))) {
    state_->on_end = std::move(on_end);
    session.line_->add(state_);
}

aside_work::~aside_work() {
    cancel();
}

bool aside_work::done() const {
    std::lock_guard guard(state_->lock);
    return state_->ended;
}

void aside_work::wait() {
    {
        std::unique_lock guard(state_->lock);
        state_->ended_signal.wait(guard, [this] { return state_->ended; });
        if (state_->failure)
            failure_ = std::exchange(state_->failure, nullptr);
    }
    if (failure_)
        std::rethrow_exception(failure_);
}

void run_events_until_finished(QThread& thread, QEventLoop::ProcessEventsFlags events) {
    QEventLoop waiting;
    // Connected before the look at its end: an end after the look arrives
    // as a posted event the loop runs.
    QObject::connect(&thread, &QThread::finished, &waiting, &QEventLoop::quit);
    if (!thread.isFinished())
        waiting.exec(events);
    taken(&thread);
}

void aside_work::answer_until_done(QEventLoop::ProcessEventsFlags events) {
    QEventLoop waiting;
    bool running = false;
    {
        std::lock_guard guard(state_->lock);
        running = !state_->ended;
        if (running)
            state_->waiting = &waiting;
    }
    if (running) {
        waiting.exec(events);
        std::lock_guard guard(state_->lock);
        state_->waiting = nullptr;
    }
}

void aside_work::wait_answering() {
    answer_until_done(QEventLoop::ExcludeUserInputEvents);
    wait();
}

void aside_work::cancel() {
    interrupt();
    std::unique_lock guard(state_->lock);
    state_->ended_signal.wait(guard, [this] { return state_->ended; });
}

void aside_work::interrupt() { state_->cancel(); }

bool aside_work::cancelled() const {
    std::lock_guard guard(state_->lock);
    return state_->cancelled;
}

}  // namespace db
