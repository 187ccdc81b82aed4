#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QTime>

// Backup of a fiscal year's database into one to ten piece files, each
// verified after writing, and the restore of such a set.
//
// The embedded database is copied with SQLite's online backup, while other
// workstations keep using it; PostgreSQL's with pg_dump in its custom format,
// the password handed over in the child's environment only. Each piece holds
// one header line (the set it belongs to, its place in the set, its length
// and SHA-256) and then its share of the copy, so a damaged, missing or
// foreign piece is found before anything is restored from the set.
namespace tools {

struct backup_target {
    QString folder;
    QString name;       // without extension
    int pieces = 1;     // 1 to 10
    bool compress = true;
    int timeout_seconds = 0;  // the limit of the copy; 0: none
};

// The files of a set: F/N.bak for one piece, else F/N_01.bak ... F/N_k.bak.
QStringList backup_piece_paths(const QString& folder, const QString& name, int pieces);

// The proposed file name: instance + "_Backup_Tarvo" + year + "_" + the
// server's Persian date as yyyymmdd + "_" + hour + "_" + minute (no leading
// zeros).
QString default_backup_name(const QString& instance, const QString& year, const QString& persian_date,
                            const QTime& time);

// Writes the database `conn` is open on into the pieces of `target` and
// verifies them. Any failure raises the database layer's error value; a
// piece already written is left as it is.
void write_backup(db::connection& conn, const backup_target& target);

// Checks a set: every piece present once, of one set, of the length and hash
// its header says, and the copy they make up a sound database (SQLite's
// integrity check; pg_restore's reading of the archive). Raises naming the
// first fault.
void verify_backup(const QStringList& pieces);

// Restores a set into the new database `database` beside the ones of
// `settings` (it must not exist yet). Verifies first.
void restore_backup(const QStringList& pieces, const db::connection_settings& settings, const QString& database);

// Reclaims the free space of the database (SQLite and PostgreSQL: VACUUM).
void shrink_database(db::connection& conn);

}  // namespace tools
