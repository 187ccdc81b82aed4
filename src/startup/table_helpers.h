#pragma once

#include <QString>

namespace db {
class connection;
}

namespace startup {

// The change time tables_status holds for a table and company; empty when it
// holds none. A cached list is read again when this differs from the stamp
// seen at its last load.
QString table_change_time(db::connection& conn, const QString& table_name, int company);

// The table's column names in name order (letter case ignored), joined by
// "," without blanks, ROWGUID left out; empty when the table does not exist.
// Read on the connection itself, so inside the caller's transaction.
QString table_columns(db::connection& conn, const QString& table_name);

// The save-history table of a document kind: 6 to 10 the store's, 13 and 14
// the partners', 15 to 19 the purchases', 20 to 23 the sales'; empty for any
// other kind.
QString save_history_table(int kind);

// Records one save of a document in its kind's save history: the number, the
// kind, the logged-in user's name, the action word (trimmed), the server's
// date and time (trimmed) and the active company. Runs inside the caller's
// transaction; a database error, or a kind without a history, raises the
// error value to the caller. Document number 0 names no document and is not
// recorded.
void save_document_snapshot(db::connection& conn, qint64 document_number, int kind, const QString& action_word);

// Appends one row to an action log (carbar_control, or an area's own
// tolid_carbar_control ...): the server's date and time, the logged-in user
// and the active company, with the action word and its description. The
// table name must be a plain name.
void write_action_row(db::connection& conn, const QString& amal, const QString& attach,
                      const QString& table = QStringLiteral("carbar_control"));

}  // namespace startup
