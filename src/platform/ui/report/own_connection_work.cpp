#include "platform/ui/report/own_connection_work.h"

#include "platform/db/connection.h"
#include "platform/db/lock_wait.h"
#include "platform/report/print_progress.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace ui {

namespace {

// What the two threads share: the cancel, the worker connection's
// interrupter while it is open, and what the work threw.
struct work_state {
    std::mutex lock;
    bool cancelled = false;
    std::unique_ptr<db::interrupter> stop;
    std::exception_ptr failure;

    void cancel() {
        std::lock_guard guard(lock);
        if (cancelled)
            return;
        cancelled = true;
        if (stop)
            stop->interrupt();
    }
};

// Runs `worker` and answers events until it ended; `cancel` is called (on
// this thread) once the dialog's cancel is seen, whether its button was
// clicked or the dialog was cancelled by the program.
void wait_for(QThread& worker, QProgressDialog& progress, const std::function<void()>& cancel) {
    QEventLoop waiting;
    QObject::connect(&worker, &QThread::finished, &waiting, &QEventLoop::quit);
    // A press of the cancel button is heard at once, so that not even the
    // next step of the work goes; the dialog cancelled by the program is seen
    // by the watch.
    QObject::connect(&progress, &QProgressDialog::canceled, &waiting, [&cancel] { cancel(); });
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&progress, &cancel] {
        if (progress.wasCanceled())
            cancel();
    });
    watch.start();
    worker.start();
    waiting.exec();
    worker.wait();
    watch.stop();
    if (progress.wasCanceled())
        cancel();
}

// A short write on SQLite waits for the database only as briefly as for a
// held row, its write lock included: the database another workstation holds
// is that workstation's held row here. A long store keeps the full wait.
void wait_briefly_for_the_database(db::connection& own) {
    if (own.kind() != db::backend::sqlite)
        return;
    const int configured = std::max(0, own.settings().timeout_seconds) * 1000;
    if (configured > 0 && configured <= db::held_row_wait_ms)
        return;
    own.set_busy_wait_ms(db::held_row_wait_ms);
}

work_ended_hook& ended_hook() {
    static work_ended_hook hook;
    return hook;
}

// A thread that runs `work` on a connection of its own to the database
// `like` has open, its interrupter handed to `state` while it is open.
std::unique_ptr<QThread> own_connection_thread(const std::shared_ptr<work_state>& state,
                                               const db::connection& like,
                                               const std::function<void(db::connection&)>& work,
                                               bool short_write = false) {
    const db::connection_settings settings = like.settings();
    const QString database = like.database_name();
    return std::unique_ptr<QThread>(QThread::create([state, settings, database, &work, short_write] {
        try {
            db::connection own(settings, QStringLiteral("calculation"));
            own.open_database(database, false);
            if (short_write)
                wait_briefly_for_the_database(own);
            {
                std::lock_guard guard(state->lock);
                state->stop = own.make_interrupter();
                if (state->cancelled)
                    state->stop->interrupt();
            }
            try {
                work(own);
                if (const work_ended_hook& ended = ended_hook())
                    ended();
            } catch (...) {
                state->failure = std::current_exception();
            }
            // The interrupter goes before the connection closes.
            std::lock_guard guard(state->lock);
            state->stop.reset();
        } catch (...) {
            state->failure = std::current_exception();
        }
    }));
}

}  // namespace

work_ended_hook set_work_ended_hook(work_ended_hook hook) {
    return std::exchange(ended_hook(), std::move(hook));
}

bool run_on_own_connection(const db::connection& like, const std::function<void(db::connection&)>& work,
                           QProgressDialog& progress) {
    auto state = std::make_shared<work_state>();
    std::unique_ptr<QThread> worker = own_connection_thread(state, like, work);
    wait_for(*worker, progress, [state] { state->cancel(); });
    if (state->cancelled)
        return false;
    if (state->failure)
        std::rethrow_exception(state->failure);
    return true;
}

void run_aside(const db::connection& like, const std::function<void(db::connection&)>& work) {
    auto state = std::make_shared<work_state>();
    std::unique_ptr<QThread> worker = own_connection_thread(state, like, work, true);
    {
        QEventLoop waiting;
        QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        worker->start();
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait();
        QGuiApplication::restoreOverrideCursor();
    }
    if (state->failure)
        std::rethrow_exception(state->failure);
}

bool run_with_progress(QWidget* parent, const QString& caption, const db::connection& like,
                       const std::function<void(db::connection&)>& work) {
    report::print_progress progress(parent, caption);
    return run_on_own_connection(like, work, *progress.dialog());
}

bool run_with_progress(QWidget* parent, const QString& caption,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work) {
    return run_with_progress(parent, caption, std::atomic<int>{-1}, work);
}

bool run_with_progress(QWidget* parent, const QString& caption, const std::atomic<int>& permille,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work) {
    report::print_progress progress(parent, caption);
    QTimer bar;
    if (permille.load() >= 0) {
        progress.dialog()->setRange(0, 1000);
        bar.setInterval(100);
        QObject::connect(&bar, &QTimer::timeout, [&permille, &progress] {
            progress.dialog()->setValue(std::clamp(permille.load(), 0, 1000));
        });
        bar.start();
    }
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    wait_for(*worker, *progress.dialog(), [&cancelled] { cancelled = true; });
    if (cancelled)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

}  // namespace ui
