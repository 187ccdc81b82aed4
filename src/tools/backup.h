#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <atomic>
#include <functional>

// Backup of a fiscal year's database into one to ten piece files, each
// verified after writing, and the restore of such a set.
//
// The embedded database is copied with SQLite's online backup, while other
// workstations keep using it; PostgreSQL's with pg_dump in its custom format,
// the password handed over in the child's environment only.
//
// A piece is the engine's own file: an uncompressed one-piece backup is the
// bare SQLite database or the bare pg_dump archive, so that sqlite3 and
// pg_restore read it as it is. A set of several pieces is that file cut in
// consecutive parts (cat puts it together again); a compressed embedded
// backup is gzip, one member a piece (gunzip reads the pieces put together).
// Beside each piece a small file, the piece's name and ".info", holds what
// the program needs of it: the set it belongs to, its place in the set, its
// size and SHA-256, the back end and the compression; so a damaged, missing
// or foreign piece is found before anything is restored from the set. The
// form of earlier releases (one header line at the start of each piece) is
// read as well, and so is a bare one-piece file without its facts.
//
// Every piece is written under a temporary name beside its place, flushed to
// the disk and checked, and only then put in the place of the earlier one by
// a rename: a failure, a cancel or the end of the program at any moment
// leaves the earlier backup of that name whole. Pieces, their facts, work
// files and restored databases are the owner's only.
namespace tools {

struct backup_target {
    QString folder;
    QString name;       // without extension
    int pieces = 1;     // 1 to 10
    bool compress = true;
    // The longest pg_dump may go without writing anything; 0: no limit. A
    // dump that is making progress is never cut.
    int timeout_seconds = 0;
};

// How far a backup or restore running on a thread of its own has come
// (0 to 1000), and its cancel; either may be null. A cancel leaves
// everything as it was before and raises the error "cancelled".
struct backup_progress {
    std::atomic<int>* permille = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
};

// What a backup reads of the open database, taken on the connection's own
// thread so that the copy can run on another.
struct backup_source {
    db::connection_settings settings;
    QString database;
    QString file;    // SQLite: the database file
    int tables = 0;  // PostgreSQL: the tables pg_dump will write, for the bar
    qint64 bytes = 0;  // PostgreSQL: what the tables hold on the server, for the bar
};
backup_source backup_source_of(db::connection& conn);

// The files of a set: F/N.bak for one piece, else F/N_01.bak ... F/N_k.bak.
QStringList backup_piece_paths(const QString& folder, const QString& name, int pieces);
// The file beside a piece that holds the program's facts of it.
QString backup_facts_path(const QString& piece);

// The proposed file name: instance + "_Backup_Tarvo" + year + "_" + the
// server's Persian date as yyyymmdd + "_" + hour + "_" + minute (no leading
// zeros).
QString default_backup_name(const QString& instance, const QString& year, const QString& persian_date,
                            const QTime& time);

// Writes the database into the pieces of `target` and verifies them. Any
// failure raises the database layer's error value and leaves the files of
// that name as they were.
void write_backup(const backup_source& from, const backup_target& target, const backup_progress& progress = {});
void write_backup(db::connection& conn, const backup_target& target);

// Checks a set: every piece present once, of one set, of the length and hash
// its facts say, and the copy they make up a sound database (SQLite's
// integrity check; pg_restore's reading of the archive). Raises naming the
// first fault.
void verify_backup(const QStringList& pieces, const backup_progress& progress = {});

// Restores a set into the new database `database` beside the ones of
// `settings` (it must not exist yet). Verifies first; on PostgreSQL the
// restore runs in one transaction, and a restore that fails or is cancelled
// leaves no database of that name behind.
void restore_backup(const QStringList& pieces, const db::connection_settings& settings, const QString& database,
                    const backup_progress& progress = {});

// Reclaims the free space of the database (SQLite and PostgreSQL: VACUUM).
void shrink_database(db::connection& conn);

// At start: removes the work folders of backups and restores whose process
// has ended (a kill, a crash); a running instance's stay.
void remove_abandoned_backup_work();

// The steps of a backup and a restore, for tests that stop one there.
enum class backup_step {
    tool_running,  // a pg_dump or pg_restore has started (once per run)
    copied,        // the engine's copy is written
    checked,       // the copy passed the engine's check
    piece_written, // one piece under its temporary name, flushed
    verified,      // every piece read back and found equal
    replacing,     // about to put the pieces in place
    restoring,     // the new database exists, the restore is about to fill it
};
// Called on the working thread at each step with the file concerned; it may
// raise to fail the run there. Returns the hook set before.
using backup_step_hook = std::function<void(backup_step, const QString& file)>;
backup_step_hook set_backup_step_hook(backup_step_hook hook);

}  // namespace tools
