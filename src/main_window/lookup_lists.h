#pragma once

#include "platform/db/packed_columns.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

namespace main_window {

// The columns the cached lists read, on minimal declarations of their
// tables; the tables' owners declare the rest.
void declare_main_window_tables(schema::catalogue& cat);

// Registers the cached lists and the data form's bindings with the login's
// load_lookup_lists, so that the login, the company change and the year
// change bind them. A binding reads the lists beside the window, one after
// another on a connection of their own: each one's stamp and setting there,
// then its rows where
// either moved (or the company, database or connection changed); the
// window runs no statement for it, and the first use waits for what is left.
void register_lookup_lists();

// The cached lists every form reads by name: list_part, list_stock,
// list_hasab_moein, list_hasab_taf, list_center, list_projeh,
// list_file_person and list_person.
QStringList cached_list_names();

// The list as last read; an empty list for an unknown name. A list holds
// its rows packed by column (db::packed_columns), each value made when it
// is asked for, so that the long lists of a large company cost little
// memory beside the window.
const db::packed_columns& cached_list(const QString& name);

// The list, read again first when the stamp of its table in tables_status
// has moved since it was read (or when it was read for another company or
// database). Forms call this before they use a list.
const db::packed_columns& current_list(db::connection& conn, const QString& name);

// The tables_status name whose stamp a list follows ("stock_part" for
// list_part, "stock" for list_stock, ...).
QString stamp_table_of(const QString& name);

// How often a list has been read from the database since the program
// started (a binding's read still running is waited for); for the checks
// that a list is not read needlessly.
int times_read(const QString& name);

// The named columns of a list's rows as trimmed texts, in the rows' order:
// what a drop-down offers of it. An absent column gives empty texts.
std::vector<QStringList> list_texts(const db::packed_columns& rows, const QStringList& columns);
std::vector<QStringList> list_texts(const db::row_set& rows, const QStringList& columns);

// A list of names and codes (list_center, list_projeh), read as
// current_list reads it, as trimmed {code, name} texts in the list's order.
std::vector<QStringList> codes_and_names(db::connection& conn, const QString& name);

// Forgets every cached list, so that the next binding reads them all.
void forget_cached_lists();

// Whether the list is read and in: false while the binding's read of it
// still runs beside the window (a use then waits for the rest of it).
bool list_in(const QString& name);

}  // namespace main_window
