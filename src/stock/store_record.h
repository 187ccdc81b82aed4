#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class connection;
}

namespace stock {

// The issue-costing methods in list order: the actual method offers all
// seven, the estimated method the first six. They are stored as these texts
// for the warehouse and accounting programs that read them.
const QStringList& actual_issue_methods();
QStringList estimated_issue_methods();

// A store as the store master shows and writes it.
struct store_values {
    QString serial, name, moein, taf, attach, calculate, calculate_sec;
};

// Which stores stock_list_stock returns: every one, the one with a code, the
// company's smallest or largest, or those above or below a code. Codes are
// compared as text in binary order.
struct store_condition {
    enum kind { all, equal, greater, smaller, smallest, largest };
    kind what = all;
    QString code;
};

// The company's stores meeting the condition, in code order. Direction 1
// keeps only the next store after the condition's code, 2 only the previous
// one (the nearest below it); 0 keeps them all.
db::row_set stock_list_stock(db::connection& conn, const store_condition& condition, int company, int direction = 0);
store_values store_of(const db::row_set& row);
std::optional<store_values> read_store(db::connection& conn, const QString& code, int company);

// A store code as it is kept: the trimmed text padded with "0" to three.
QString store_code(const QString& typed);

struct store_refusal {
    QString notice;
    QString focus;
};

// The checks of the boxes before anything is read: code, name, actual method.
std::optional<store_refusal> check_store_boxes(const store_values& v);
// A store of the company already carries this (trimmed) name / code.
bool store_name_taken(db::connection& conn, const QString& name, int company);
bool store_code_taken(db::connection& conn, const QString& code, int company);
// Both accounts given and the level-4 account takes no detail accounts.
std::optional<store_refusal> check_store_accounts(db::connection& conn, const QString& moein, const QString& taf,
                                                  int company);

// The first use of a store in the family's documents and masters, probed in
// a fixed order: nullopt when the store is unused; otherwise the message to
// show, which is empty for the uses that have no message of their own (a
// store document of another kind).
std::optional<QString> store_in_use(db::connection& conn, const QString& code, int company);

// Inside the caller's transaction: writes the store (a stored one under
// `loaded_code` is changed in place, so its debit and credit stay) and sets
// the change stamp of the store lists.
void write_store(db::connection& conn, const store_values& v, bool is_new, const QString& loaded_code, int company);
// Inside the caller's transaction: removes the store and sets the stamp.
void erase_store(db::connection& conn, const QString& code, int company);

}  // namespace stock
