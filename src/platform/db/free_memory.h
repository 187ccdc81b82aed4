#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {

// Runs `task` on a thread of the pool; false (and nothing run) where there
// is no pool (after the application). The task reaches the pool's thread
// through a queue of our own, under a std::mutex: Qt's pool hands its tasks
// over under a lock of its own that ThreadSanitizer cannot see in a Qt built
// without it, so every capture would read as a race there.
bool start_beside(std::function<void()> task);

// While one lives, what free_beside is handed on its thread is gathered
// here instead, for a thread of the caller's to free it (see take()). A
// long list filled again in the background frees its former rows first on
// its own thread: freed in the pool meanwhile, their many blocks would go
// into the one heap every thread shares (see ui::keep_freed_memory) while
// the new rows are made there, each block of either waiting on the other.
class gathered_frees {
    Q_DISABLE_COPY_MOVE(gathered_frees)

public:
    gathered_frees();
    ~gathered_frees();

    // What was gathered: it is freed when the last copy goes. Whatever is
    // gathered but not taken goes in the thread pool at the end, as
    // free_beside frees it.
    std::shared_ptr<void> take();

    // The gatherer living on this thread, if any.
    static gathered_frees* on_this_thread();
    void keep(std::shared_ptr<void> held) { held_.push_back(std::move(held)); }

private:
    std::vector<std::shared_ptr<void>> held_;
    gathered_frees* outer_;
};

// Frees what `held` holds (a long list's former rows) in the thread pool,
// so that the window thread never waits for its many blocks to go; at once
// where there is no pool (after the application). Gathered instead while a
// gathered_frees lives on this thread.
template <class T>
void free_beside(T held) {
    auto gone = std::make_shared<T>(std::move(held));
    if (gathered_frees* gathering = gathered_frees::on_this_thread()) {
        gathering->keep(std::move(gone));
        return;
    }
    start_beside([gone]() mutable { gone.reset(); });
}

// Gives the memory that a long list's former copies freed back to the
// system: the C library otherwise keeps it for later, in the pool of the
// thread that read the rows, and the program stays as large as its largest
// moment. Costs a walk over the free memory; call it after a long fill.
void give_back_freed_memory();

// The process's own memory as the kernel counts it: a figure of
// /proc/self/status ("VmRSS:", the resident memory; "VmHWM:", its
// high-water mark) in MiB; 0 where unknown.
double process_memory_mib(const char* status_key);
// Sets the resident memory's high-water mark back to what is resident now,
// so that what follows shows its own peak.
void reset_memory_peak();

}  // namespace db
