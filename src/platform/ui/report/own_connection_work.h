#pragma once

#include <atomic>
#include <functional>

class QProgressDialog;
class QString;
class QWidget;

namespace db {
class connection;
}

namespace ui {

// Runs `work` on a connection of its own to the database `like` has open,
// in a thread of its own, while this thread goes on answering its events:
// the bar of `progress` moves and its cancel button is heard. A cancel
// interrupts the statement running at that moment and fails every later one,
// so the work ends at once; the connection `like` is never touched, so it
// stays as it was and usable whatever happens.
//
// False when cancelled (whatever the work threw after the cancel); otherwise
// true once the work ended, or the work's exception, raised here.
//
// The work must not touch widgets or `like`: it gets everything it reads
// from the form beforehand, by value.
bool run_on_own_connection(const db::connection& like, const std::function<void(db::connection&)>& work,
                           QProgressDialog& progress);

// Called on the work's thread once a work on its own connection ended
// without an error, before the thread ends: tests hold a finished work there
// to press a cancel that comes after its commit. Returns the hook set before.
using work_ended_hook = std::function<void()>;
work_ended_hook set_work_ended_hook(work_ended_hook hook);

// A short write that may wait for a row (or, on SQLite, the database)
// another workstation holds: `work` runs as above, while this thread goes on
// drawing its windows and running its timers and posted events under the
// hourglass. What the user types or clicks meanwhile waits and is handled
// once the work ended, so no second write starts under the first and no
// window goes away under it. On SQLite the work waits for the database
// another workstation holds as briefly as for a held row, its write lock
// included, so that the in-use notice comes as soon as on PostgreSQL.
// Returns once the work ended; the work's exception is raised here.
void run_aside(const db::connection& like, const std::function<void(db::connection&)>& work);

// The same behind the program's progress bar over `parent` (shown once the
// work takes a while) under `caption`, for a long store or send: false when
// the user cancelled, and nothing of the work stays when it ran in one
// transaction.
bool run_with_progress(QWidget* parent, const QString& caption, const db::connection& like,
                       const std::function<void(db::connection&)>& work);

// Work that needs no database (a mail or SMS gateway's exchange) run in a
// thread of its own behind the progress bar: the cancel sets `cancelled`,
// which the work reads to end early. False when cancelled; otherwise true,
// or the work's exception raised here.
bool run_with_progress(QWidget* parent, const QString& caption,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work);

// The same with a bar that shows how far the work has come: the work raises
// `permille` from 0 to 1000, and the bar follows it a few times a second.
bool run_with_progress(QWidget* parent, const QString& caption, const std::atomic<int>& permille,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work);

}  // namespace ui
