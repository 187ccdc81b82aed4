#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace db {

// Runs `task` on a thread of the pool; false (and nothing run) where there
// is no pool (after the application). The task reaches the pool's thread
// through a queue of our own, under a std::mutex: Qt's pool hands its tasks
// over under a lock of its own that ThreadSanitizer cannot see in a Qt built
// without it, so every capture would read as a race there.
bool start_beside(std::function<void()> task);

// Frees what `held` holds (a long list's former rows) in the thread pool,
// so that the window thread never waits for its many blocks to go; at once
// where there is no pool (after the application).
template <class T>
void free_beside(T held) {
    auto gone = std::make_shared<T>(std::move(held));
    start_beside([gone]() mutable { gone.reset(); });
}

// Gives the memory that a long list's former copies freed back to the
// system: the C library otherwise keeps it for later, in the pool of the
// thread that read the rows, and the program stays as large as its largest
// moment. Costs a walk over the free memory; call it after a long fill.
void give_back_freed_memory();

}  // namespace db
