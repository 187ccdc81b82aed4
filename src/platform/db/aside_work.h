#pragma once

#include <QEventLoop>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace db {

class connection;

// A thread of its own with a connection of its own, kept open between the
// works that run on it one after another (see aside_work): a window that
// writes beside itself save after save opens its connection (a new server
// process on PostgreSQL, the schema read again on SQLite) once, not once a
// save. The connection opens with the first work, opens again when a work
// asks for another database or after a work failed or was cancelled, and
// closes when the session goes; the session waits for the work on it then.
class aside_session {
public:
    aside_session();
    ~aside_session();
    aside_session(const aside_session&) = delete;
    aside_session& operator=(const aside_session&) = delete;

    // The session ends once the works queued so far are done: its thread
    // ends and its connection closes then, without waiting for the session
    // to go. No work may be queued on it after.
    void end_when_done();

    struct line;

private:
    friend class aside_work;
    std::shared_ptr<line> line_;
};

// Work (a read, or a write in one transaction) that runs on a connection of
// its own to the database `like` has open, in a thread of its own (or on a
// session's), started at once; whoever needs what it read
// takes it once it is done, or waits for it then (wait), so that a long list
// read at the login or at a window's opening costs the window nothing until
// it is used, and only the rest of the read when it is used early. The work
// keeps what it read itself (in a value it shares with the caller); it must
// not touch widgets or `like`.
//
//     auto rows = std::make_shared<row_set>();
//     read_ = std::make_unique<db::aside_work>(conn, [rows, company](db::connection& own) {
//         rows->open(own, statement, {company});
//     });
//     ...
//     read_->wait();   // then *rows is whole
//
// Dropping it (or cancel) interrupts the statement running at that moment
// and waits for the work to end.
class aside_work {
public:
    using work = std::function<void(connection& own)>;
    aside_work(const connection& like, work w);
    // What the session's thread calls once a work ended: the work's
    // exception, or the connection's that failed to open (none when it ran
    // through or was cancelled before its turn). Called before done()
    // holds, so that whoever waits for the work outlives the call.
    using ended = std::function<void(std::exception_ptr failure)>;
    // The same on `session`'s thread and connection; a work queued behind
    // another and cancelled before its turn does not run.
    aside_work(aside_session& session, const connection& like, work w, ended on_end = {});
    ~aside_work();
    aside_work(const aside_work&) = delete;
    aside_work& operator=(const aside_work&) = delete;

    // True once the work ended (or failed, or was cancelled).
    bool done() const;
    // Waits until the work ended; the work's exception is raised here (each
    // time it is asked).
    void wait();
    // The same while this thread goes on running its events: its windows
    // are drawn, its timers and posted events run; what the user types or
    // clicks meanwhile waits and is handled once the work ended, so that no
    // second write starts under the first and no window goes away under it.
    void wait_answering();
    // Runs this thread's events as `events` allows until the work ended,
    // raising nothing (wait then gives the outcome): with all events, for a
    // bar's cancel to be heard, the caller keeps its window from a second
    // start itself.
    void answer_until_done(QEventLoop::ProcessEventsFlags events);
    // Stops the work: interrupts its statement and waits for its end.
    void cancel();
    // The same without the wait: the statement running fails at once and
    // every later one, so the work ends soon after.
    void interrupt();
    bool cancelled() const;

    struct state;

private:
    std::shared_ptr<state> state_;
    // The work's failure once wait() has seen it, taken out of the state:
    // the exception is then this thread's alone, and the session's thread,
    // which may drop the state last, frees nothing this thread still reads
    // (an exception's count of holders is kept where ThreadSanitizer cannot
    // see it).
    std::exception_ptr failure_;
    // The thread of a work without a session, ended with the work.
    std::unique_ptr<aside_session> own_;
};

// Runs this thread's events (as `events` allows) until `thread`, started
// before, has finished.
void run_events_until_finished(QThread& thread, QEventLoop::ProcessEventsFlags events);

}  // namespace db
