#include "platform/ui/report/own_connection_work.h"

#include "platform/db/aside_work.h"
#include "platform/db/hand_over.h"
#include "platform/db/connection.h"
#include "platform/db/lock_wait.h"
#include "platform/report/print_progress.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace ui {

namespace {

// Answers events, user input included, until `wait_answering` returns;
// `cancel` is called (on this thread) once the dialog's cancel is seen,
// whether its button was clicked or the dialog was cancelled by the program.
void wait_for(QProgressDialog& progress, const std::function<void()>& cancel,
              const std::function<void()>& wait_answering) {
    QObject heard;
    // A press of the cancel button is heard at once, so that not even the
    // next step of the work goes; the dialog cancelled by the program is seen
    // by the watch.
    QObject::connect(&progress, &QProgressDialog::canceled, &heard, [&cancel] { cancel(); });
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&progress, &cancel] {
        if (progress.wasCanceled())
            cancel();
    });
    watch.start();
    wait_answering();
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

// `work` on a connection of its own to the database `like` has open, begun
// at once; the hook hears its end without an error.
std::unique_ptr<db::aside_work> own_connection_work(const db::connection& like,
                                                    const std::function<void(db::connection&)>& work,
                                                    bool short_write = false) {
    return std::make_unique<db::aside_work>(like, [&work, short_write](db::connection& own) {
        if (short_write)
            wait_briefly_for_the_database(own);
        work(own);
        if (const work_ended_hook& ended = ended_hook())
            ended();
    });
}

}  // namespace

work_ended_hook set_work_ended_hook(work_ended_hook hook) {
    return std::exchange(ended_hook(), std::move(hook));
}

bool run_on_own_connection(const db::connection& like, const std::function<void(db::connection&)>& work,
                           QProgressDialog& progress) {
    const std::unique_ptr<db::aside_work> aside = own_connection_work(like, work);
    wait_for(progress, [&aside] { aside->interrupt(); },
             [&aside] { aside->answer_until_done(QEventLoop::AllEvents); });
    if (aside->cancelled())
        return false;
    aside->wait();
    return true;
}

void run_aside(const db::connection& like, const std::function<void(db::connection&)>& work) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    own_connection_work(like, work, true)->wait_answering();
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
    std::unique_ptr<QThread> worker = db::make_thread([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker->start();
    wait_for(*progress.dialog(), [&cancelled] { cancelled = true; }, [&worker] {
        db::run_events_until_finished(*worker, QEventLoop::AllEvents);
        db::finished_thread(*worker);
    });
    if (cancelled)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

}  // namespace ui
