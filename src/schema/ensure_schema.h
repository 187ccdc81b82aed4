#pragma once

#include "schema/catalogue.h"

#include <QStringList>
#include <functional>

namespace db {
class connection;
}

namespace schema {

// What one run changed; empty when the database was up to date.
struct change_report {
    QStringList created_tables;
    QStringList added_columns;  // "table.column"
    QStringList created_indexes;
    bool changed() const { return !created_tables.isEmpty() || !added_columns.isEmpty() || !created_indexes.isEmpty(); }
};

// Creates every declared table the database lacks (with its indexes), adds
// every declared column a table lacks (with its default, then its fill-in),
// and creates missing indexes. Idempotent; all of it in one transaction that
// holds the write lock, so two workstations running it at once do the work
// once. A database that a run with the same declaration left whole (its
// stamp, see db::dialect::has_schema_stamp) costs one small read; another
// up-to-date database two catalogue reads and no lock, after which it is
// stamped.
// `before_changes`, when given, runs once the reads found something to
// change, before the lock is taken and anything is changed.
change_report ensure_schema(db::connection& conn, const catalogue& declared,
                            const std::function<void()>& before_changes = {});

// Called for every table the set-up creates (replication publishes them).
using table_created_hook = std::function<void(db::connection&, const QString& table)>;
void set_table_created_hook(table_created_hook hook);

// Publishes a table the set-up created in every publication of the database
// this login may change, first giving it a replica identity (its primary
// key, else the whole row) so updates and deletes of it keep replicating. A
// publication owned by another role is left alone and noted (replication_notes).
void publish_table(db::connection& conn, const QString& table);
// Why the set-up left publications alone, for the replication window.
QStringList& replication_notes();
// The note of a publication that another role owns (%1 the publication, %2
// its owner): the set-up may not add its new tables to it.
inline const QString foreign_publication_note =
    QStringLiteral(" انتشار %1 متعلق به كاربر %2 است و جدولهاي جديد با اين كاربر به آن افزوده نميشوند ");

}  // namespace schema
