#pragma once

#include <QThread>
#include <functional>
#include <memory>

class QObject;

namespace db {

// Qt hands a queued call to its thread, and tells of a QThread's end, under
// locks of its own that ThreadSanitizer cannot see in a Qt built without
// it: to the checker, whatever such a hand-over carries would read as a
// race. These hand-overs say to it what Qt does; elsewhere they cost nothing.

// Runs `call` in the thread of `context` as one of its events, as a queued
// call does, unless `context` goes first (the call is then dropped unrun, in
// that thread). `context` lives on the window thread; the caller may be any.
void hand_over(QObject* context, std::function<void()> call);

// A thread that runs `body`, started by the caller. What the body wrote,
// its captures dropped at its end among it, is seen by the thread that
// waits for it through finished_thread() (or run_events_until_finished).
std::unique_ptr<QThread> make_thread(std::function<void()> body);

// Waits for `thread` (made by make_thread) to end; what its body wrote may
// be read after.
void finished_thread(QThread& thread);

// What this thread wrote so far is seen by the thread that calls
// taken(key) after Qt told it that it may go on (for example after a
// QThread's end). Kept for the hand-overs Qt makes that the two above do not.
void handed(const void* key);
void taken(const void* key);

}  // namespace db
