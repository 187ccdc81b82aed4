#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// The maintenance tools of the system information window, over the shared
// year database.
namespace tools {

// The text columns of every table of the database (varchar, char, text of
// either back end), by table, in name order.
std::map<QString, QStringList> text_columns(db::connection& conn);

enum class letter_change {
    to_persian,  // Arabic yeh and kaf become the Persian letters
    to_arabic,   // and back
    drop_tabs,   // every tab character removed
};
// Rewrites every text value of every table, of all companies, in one
// transaction; values of any length keep their full length. The two letter
// changes also clear the keyboard mark (carbar_control.farsi_saz) of the
// active company's rows, so that the noon keyboard check starts afresh.
void change_letters(db::connection& conn, letter_change change);

// The row-guid columns of replication: a column `rowguid` holding a unique
// identifier, as the primary key of every table that has neither. Only the
// server back end can add a primary key to a table that exists; both
// functions return the tables changed. On the embedded back end they change
// nothing and return nothing.
bool row_guids_possible(db::connection& conn);
QStringList build_row_guids(db::connection& conn);
QStringList delete_row_guids(db::connection& conn);

// Sets a column of the installation's one main_setup row, making the row
// when there is none yet. `column` is one of the program's own names.
void set_main_setup(db::connection& conn, const QString& column, const QVariant& value);

// The first weekday of the year: 1 (Saturday) to 7 (Friday) in main_setup,
// any other stored value read as 1.
int first_day_of_year(db::connection& conn);
void set_first_day_of_year(db::connection& conn, int day);

// The user's zoom percentage into every row of his in carbar.
void save_zoom(db::connection& conn, int user_serial, int zoom);

// Deletes the files (not the sub-folders) of a folder; the count deleted.
int delete_files_of(const QString& folder);

// The sales tables as far as the sales conversion reads and writes them
// (the sales program owns them).
void declare_maintenance_tables(schema::catalogue& cat);

// The one-off sales conversion: every non-void sales invoice (kind 1) of the
// company with a returned amount (`by_pass_amount` not 0), in serial order,
// gets a sales return (kind 7) of its own, numbered after the largest return
// (kinds 5 and 7): the invoice's head copied with the return's number, the
// return account (`hasab_return`), no totals, not final, "برگشت از فروش";
// the invoice's lines below 0 moved to it and its added menus copied to it;
// the invoice's returned amounts set to 0 and its return date emptied.
// `before` is told each invoice's serial before it is converted. Each
// invoice is converted in one transaction under the returns' numbering
// lock, and only while it still carries its returned amount, so two runs at
// once never convert one invoice twice or share a number. The returns made.
int move_sale_returns(db::connection& conn, int company, const std::function<void(qint64 invoice)>& before = {});

}  // namespace tools
