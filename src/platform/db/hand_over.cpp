// Hand-overs between threads told to ThreadSanitizer where Qt makes them.
#include "platform/db/hand_over.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace db {

void handed(const void* key) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(key));
#else
    (void)key;
#endif
}

void taken(const void* key) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(key));
#else
    (void)key;
#endif
}

namespace {

const QEvent::Type handed_call_type = static_cast<QEvent::Type>(QEvent::registerEventType());

// A call in the queue of its context's thread. Made whole before it is
// posted, and taken before any of it is read or freed there.
class handed_call : public QEvent {
public:
    explicit handed_call(std::function<void()> c) : QEvent(handed_call_type), call(std::move(c)) { handed(this); }
    ~handed_call() override { taken(this); }
    std::function<void()> call;
};

// Runs the handed calls of the window thread's objects: an event filter of
// the application sees every event of that thread before its receiver.
class handed_calls : public QObject {
public:
    explicit handed_calls(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Taken before its type is read: a handed call was made in another
        // thread (for any other event this does nothing).
        taken(e);
        if (e->type() != handed_call_type)
            return false;
        auto* h = static_cast<handed_call*>(e);
        const std::function<void()> call = std::move(h->call);
        call();
        return true;
    }
};

void install_handed_calls() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new handed_calls(app));
}

}  // namespace

// Made with the application, on its thread, before any call can be handed.
Q_COREAPP_STARTUP_FUNCTION(install_handed_calls)

void hand_over(QObject* context, std::function<void()> call) {
    // The filter sees the window thread's events only: another thread's
    // object takes Qt's own queued call.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || context->thread() != app->thread()) {
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
        return;
    }
    QCoreApplication::postEvent(context, new handed_call(std::move(call)));
}

namespace {

// A thread whose body runs in its own run(): QThread::create would run it
// inside std::call_once, where ThreadSanitizer watches nothing.
class body_thread final : public QThread {
public:
    explicit body_thread(std::function<void()> body) : body_(std::move(body)) {}

protected:
    void run() override {
        body_();
        body_ = nullptr;
        handed(this);
    }

private:
    std::function<void()> body_;
};

}  // namespace

std::unique_ptr<QThread> make_thread(std::function<void()> body) {
    return std::make_unique<body_thread>(std::move(body));
}

void finished_thread(QThread& thread) {
    thread.wait();
    taken(&thread);
}

}  // namespace db
