#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace browse {

// Which records a browsing form walks and in which order: the distinct values
// of one key column of one table, optionally restricted (for example to the
// active company). A numbered key is compared as a number; a code key as text
// in binary order, the same on both back ends.
struct record_order {
    QString table;                 // a declared table name
    QString key;                   // a declared column name
    bool code_key = false;         // text codes instead of numbers
    QString condition;             // declared SQL with "?" marks, e.g. "company = ?"; empty: every row
    QVariantList condition_values; // bound to the condition's marks
};

// The key queries of the record buttons. Every value is bound; the table,
// column and condition come from the form's declarations, never from typed
// text.
class record_navigator {
public:
    record_navigator(db::connection& conn, record_order order);

    db::connection& conn() const { return *conn_; }
    const record_order& order() const { return order_; }

    std::optional<QVariant> first() const;
    std::optional<QVariant> last() const;
    // The nearest key after / before `key`; nullopt at the end.
    std::optional<QVariant> next_after(const QVariant& key) const;
    std::optional<QVariant> previous_before(const QVariant& key) const;
    // The smallest key not below `key` (the record now holding a deleted
    // number after a renumbering, else the one after it).
    std::optional<QVariant> at_or_after(const QVariant& key) const;
    bool exists(const QVariant& key) const;
    // How many records there are, and where `key` stands among them (from 1;
    // 0 when it is not stored).
    int count() const;
    int position(const QVariant& key) const;

    // The largest number plus one (1 when there is none). Called inside the
    // saving transaction under its write lock, it is the number the new
    // record takes, and no other workstation can take it meanwhile.
    qint64 next_number() const { return next_number(*conn_); }
    // The same read on `on` (a connection of the saving transaction's own).
    qint64 next_number(db::connection& on) const;
    // The statement next_number() reads, for a transaction that reads it
    // with its lock (db::transaction's first read), and the number of its rows.
    // With `last_columns`, columns of the record of the largest number, read
    // by the same look-up (NULL where there is none), and with `beside`,
    // reads of one value each: their values follow the number in its row,
    // in that order (values_beside() gives them back as row sets).
    db::sent_statement next_number_statement(const std::vector<db::sent_statement>& beside = {},
                                             const QStringList& last_columns = {}) const;
    static qint64 number_of(const db::row_set& largest);
    // The values of `count` reads read beside the number, each as one row of
    // one column.
    static std::vector<db::row_set> values_beside(const db::row_set& largest, std::size_t count);

private:
    QString where(const QString& extra = {}) const;
    QString key_sql() const;
    std::optional<QVariant> one(const QString& aggregate, const QString& extra, const QVariantList& extra_values) const;
    QVariantList values(const QVariantList& extra) const;

    db::connection* conn_;
    record_order order_;
};

// The advisory lock a table's numbering takes on a server: the same number on
// every workstation for the same table (a fixed hash of its lower-case name).
qint64 numbering_lock_key(const QString& table);

}  // namespace browse
