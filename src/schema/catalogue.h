#pragma once

#include "platform/db/column_type.h"
#include "platform/db/xml_rowset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace db {
class connection;
}

namespace schema {

// Runs on the connection right after its column was added to a table that
// already had rows; never on a table created new.
using fill_in_action = std::function<void(db::connection&)>;

struct column {
    QString name;
    db::column_type type;
    bool nullable = true;
    QVariant default_value;
    bool identity = false;
    fill_in_action fill_in;
};

struct index {
    QString name;
    QStringList columns;
    bool unique = false;
    // Those of the columns kept in code order (the dialect's code()), for
    // the queries that order or compare them as codes.
    QStringList code_columns = {};
};

enum nullability { nullable, not_null };

// One table's declaration, written next to the area that owns it.
class table {
public:
    explicit table(const QString& name);

    table& col(const QString& name, db::column_type type, QVariant default_value = {}, nullability n = nullable);
    // A NOT NULL column; existing rows get `default_value` when it is added.
    table& req(const QString& name, db::column_type type, QVariant default_value);
    // A surrogate key numbered by the database.
    table& identity(const QString& name);
    // The fill-in of the column declared last.
    table& fill_in(fill_in_action action);
    table& idx(const QString& name, const QStringList& columns, bool unique = false);
    // An index whose `code_columns` are kept in code order.
    table& code_idx(const QString& name, const QStringList& columns, const QStringList& code_columns);
    // The share of each page that inserts fill (10 to 100, where the back end
    // keeps one): a table whose rows are rewritten often leaves the rest of
    // the page to their new versions.
    table& fill_factor(int percent);

    const QString& name() const { return name_; }
    const std::vector<column>& columns() const { return columns_; }
    const std::vector<index>& indexes() const { return indexes_; }
    int fill_factor() const { return fill_factor_; }  // 0: the back end's own
    const column* find(const QString& column_name) const;

private:
    friend class catalogue;
    QString name_;
    std::vector<column> columns_;
    std::vector<index> indexes_;
    int fill_factor_ = 0;
};

// Two declarations of one column that disagree; raised when the second is added.
class conflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All declared tables. An area may add columns and indexes to another area's
// table: declarations of one table merge, and a column declared twice must
// have one type.
class catalogue {
public:
    void add(const table& declaration);
    const table* find(const QString& name) const;
    std::vector<const table*> tables() const;  // in the order first declared
    int size() const { return static_cast<int>(order_.size()); }
    void clear();
    // Another number after every change, never given to another content in
    // this run (copies keep it): what is worked out from a catalogue once
    // may be kept by it.
    quint64 revision() const { return revision_; }

private:
    std::map<QString, table> tables_;
    std::vector<QString> order_;
    quint64 revision_ = 0;  // 0: empty
};

// The program's catalogue, filled at start by every area's declarations.
catalogue& global_catalogue();

// The declared types of a table's columns, for typing the rows read from it
// (db::typed_rowset); a column the table does not declare is unknown. The
// catalogue must outlive the answer.
db::declared_type declared_types(const catalogue& tables, const QString& table_name);

// The physical name of a declared index: indexes share one name space per
// database on PostgreSQL, so each carries its table's name.
QString index_name(const QString& table, const QString& index);

}  // namespace schema
