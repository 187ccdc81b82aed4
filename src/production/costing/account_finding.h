#pragma once

// Account finding: which level-4 ledger accounts make up each cost element,
// per company, under the purposes 6 to 12 (table hasab_finding). Plain
// functions over a connection, without any window, so the cost calculations
// can read the accounts of an element:
//
//     for (const QString& code : finding_accounts(conn, company, cost_element::sarbar)) ...
//
// and the account-finding window loads and stores its seven grids through
// load_finding and save_finding. The account drop-downs of that window decide
// through typed_position and check_on_leave, over the main window's cached
// list of level-4 accounts.

#include "production/costing/cost_elements.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace db {
class connection;
class packed_columns;
class row_set;
}  // namespace db

namespace production {

// One grid row: the account code and its name.
struct finding_row {
    QString code;
    QString name;
    bool operator==(const finding_row&) const = default;
};

// The accounts under a purpose (6 to 12), trimmed, in code order; an account
// listed twice comes twice.
QStringList finding_accounts(db::connection& conn, int company, int purpose);
QStringList finding_accounts(db::connection& conn, int company, cost_element e);

// Every purpose 6 to 12 of the company (each present, perhaps empty): its
// rows in code order, the code as stored and the account's name at any
// level (empty when the chart of accounts has no such account). Rows of
// other purposes are left out.
std::map<int, std::vector<finding_row>> load_finding(db::connection& conn, int company);

// Replaces the purpose's rows of the company with one row per grid row whose
// trimmed code and name are both filled (others are skipped), the code
// stored trimmed. One transaction, under a lock of the company and purpose,
// so of two workstations saving one purpose at once exactly one's rows
// stand. Returns how many rows were stored; a failure raises the database
// error and leaves the purpose's rows as they were.
int save_finding(db::connection& conn, int company, int purpose, const std::vector<finding_row>& rows);

// --- the account drop-downs ----------------------------------------------

struct account_entry {
    QString code;
    QString name;
};
// The entries of the cached list list_hasab_moein, in its order (by code).
std::vector<account_entry> account_entries(const db::packed_columns& list);

enum class lookup_field { code, name };

// Where the list goes while the user types `text` into a code or name cell:
// the first account, in list order, whose code or name begins with the
// trimmed text, else the first account; nullopt (stay) for blank text or an
// empty list.
std::optional<int> typed_position(const std::vector<account_entry>& list, const QString& text, lookup_field field);

// Leaving a code or name cell with `text`.
struct leave_result {
    bool accepted = true;
    bool notice = false;        // show invalid_entry_text (the list is empty)
    bool clear_name = false;    // clear the row's name cell
    std::optional<QString> name;  // write this (trimmed) name into the name cell
    std::optional<int> position;  // where the list now stands
};
leave_result check_on_leave(const std::vector<account_entry>& list, const QString& text, lookup_field field);

}  // namespace production
