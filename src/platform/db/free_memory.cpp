// Work handed to the thread pool beside the window thread, and long lists freed there or gathered.
#include "platform/db/free_memory.h"

#include <QByteArray>
#include <QFile>
#include <QThreadPool>

#include <deque>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>
#include <utility>

namespace db {

namespace {

// Made before any thread starts (a constant), so that no pool thread reads
// it being made; the queue is made under it, and never destroyed: the pool
// may still run a task as the program ends.
std::mutex beside_lock;
std::deque<std::function<void()>>* beside_waiting = nullptr;

}  // namespace

bool start_beside(std::function<void()> task) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return false;
    {
        std::lock_guard<std::mutex> held(beside_lock);
        if (!beside_waiting)
            beside_waiting = new std::deque<std::function<void()>>;
        beside_waiting->push_back(std::move(task));
    }
    // Each start runs one task of the queue, whichever comes first.
    pool->start([] {
        std::function<void()> next;
        {
            std::lock_guard<std::mutex> held(beside_lock);
            next = std::move(beside_waiting->front());
            beside_waiting->pop_front();
        }
        next();
    });
    return true;
}

namespace {

thread_local gathered_frees* gathering = nullptr;

}  // namespace

gathered_frees::gathered_frees() : outer_(gathering) { gathering = this; }

gathered_frees::~gathered_frees() {
    gathering = outer_;
    if (!held_.empty())
        free_beside(std::move(held_));
}

std::shared_ptr<void> gathered_frees::take() {
    return std::make_shared<std::vector<std::shared_ptr<void>>>(std::exchange(held_, {}));
}

gathered_frees* gathered_frees::on_this_thread() { return gathering; }

void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

double process_memory_mib(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void reset_memory_peak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}  // namespace db
