#pragma once

#include "platform/db/column_type.h"
#include "platform/db/sent_statement.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace db {

class connection;
class row_set;

enum class backend { sqlite, postgres };

// Everything the two back ends do differently. Area code writes SQL in the
// subset both share and asks the dialect for the rest; no area tests the back end.
class dialect {
public:
    virtual ~dialect() = default;

    virtual backend kind() const = 0;
    virtual QString driver_name() const = 0;

    // --- declarations -------------------------------------------------------
    virtual QString type_sql(const column_type& type) const = 0;
    // A full column definition: name, type, nullability, default and, where the
    // back end does not enforce a declared length, a check that does.
    virtual QString column_sql(const QString& name, const column_type& type, bool nullable,
                               const QVariant& default_value) const;
    // A surrogate key column numbered by the database.
    virtual QString identity_column_sql(const QString& name) const = 0;
    virtual QString add_column_sql(const QString& table, const QString& column_definition) const;
    // `code_columns`: those of `columns` kept in code order (code()), so that
    // a query ordering or comparing them as codes reads the index.
    virtual QString create_index_sql(const QString& index, const QString& table, const QStringList& columns,
                                     bool unique, const QStringList& code_columns = {}) const;
    // Statements that make numeric columns keep their declared scale on write
    // (empty where the back end does it itself). Pairs are column and scale.
    virtual QStringList scale_guard_sql(const QString& table,
                                        const std::vector<std::pair<QString, int>>& columns) const;

    // --- query pieces -------------------------------------------------------
    QString top(int n) const { return QStringLiteral(" LIMIT ") + QString::number(n); }
    // Text concatenation of SQL expressions.
    QString concat(const QStringList& expressions) const { return expressions.join(QStringLiteral(" || ")); }
    // Equality and LIKE that ignore the letter case of Latin text; Persian
    // letters have no case and compare exactly.
    virtual QString ci_equal(const QString& left, const QString& right) const = 0;
    virtual QString ci_like(const QString& left, const QString& pattern) const = 0;
    // A code column in binary (code point) order, the same on both back ends:
    // use it in ORDER BY and in the comparisons of "the next code after".
    virtual QString code(const QString& column) const = 0;
    // Insert, or update the non-key columns where a row with the same keys
    // exists; the keys need a unique index.
    QString upsert_sql(const QString& table, const QStringList& keys, const QStringList& columns) const;

    // --- clock --------------------------------------------------------------
    // The database server's current local date and time (the machine's clock
    // for the embedded database).
    virtual QDateTime server_now(connection& conn) const = 0;
    // The read of the server's clock, to send beside other reads (empty where
    // the clock is the machine's), and the time its one value gives.
    virtual QString clock_statement() const { return {}; }
    virtual QDateTime clock_value(const QVariant& read) const { return QDateTime::currentDateTime(); }
    // The server's wall clock in SQL, as the transaction's clock reads it:
    // its date as "YYYY-MM-DD" and its time of day as "HH:MI:SS" (empty
    // where the clock is the machine's).
    virtual QString clock_date_sql() const { return {}; }
    virtual QString clock_time_sql() const { return {}; }
    // The read of the address the server sees this workstation from (empty
    // where there is no server), its one value the address's text.
    virtual QString client_address_statement() const { return {}; }

    // --- catalogue ----------------------------------------------------------
    virtual bool table_exists(connection& conn, const QString& table) const = 0;
    // Whether the login of `conn` (open on any database) may make a
    // database: on the server, a right of its role; the embedded database
    // makes its files wherever its folder can be written.
    virtual bool may_create_databases(connection&) const { return true; }
    // Column names of a table in name order, leaving out ROWGUID in any case.
    QStringList columns_of(connection& conn, const QString& table) const;
    virtual QStringList tables_with_column(connection& conn, const QString& column) const = 0;
    // Every table of the database with its column names, lower case: one read
    // for the whole catalogue, so an up-to-date check stays cheap.
    // With `only_table`, just that table.
    virtual std::map<QString, std::set<QString>> all_columns(connection& conn,
                                                             const QString& only_table = {}) const = 0;
    virtual std::set<QString> all_indexes(connection& conn) const = 0;
    // Whether the schema set-up left `stamp` (a positive number, see
    // schema::ensure_schema) on the database once it found it whole: one
    // look that reads no catalogue table, on the server not even on a
    // session just begun. set_schema_stamp leaves it in place of any other
    // (an empty one: none, as on a database made before there were stamps).
    virtual bool has_schema_stamp(connection& conn, const QString& stamp) const = 0;
    virtual void set_schema_stamp(connection& conn, const QString& stamp) const = 0;
    // The fill factor a table was given (0 when it has none of its own, and
    // always 0 where the back end keeps none), and the statement that gives
    // it one (empty where the back end keeps none).
    virtual int fill_factor(connection& conn, const QString& table) const;
    virtual QString set_fill_factor_sql(const QString& table, int percent) const;

    // --- temporary tables (per connection) -----------------------------------
    QString create_temp_table_sql(const QString& table, const QStringList& column_definitions) const;
    virtual bool temp_table_exists(connection& conn, const QString& table) const = 0;
    virtual void drop_temp_table(connection& conn, const QString& table) const = 0;

    // --- locking ------------------------------------------------------------
    // The statement that starts a transaction which holds the write lock from
    // its first statement on (two workstations' saves then wait for each other).
    virtual QString begin_write_sql() const = 0;
    // Called right after begin_write_sql(): takes the lock named by `key` where
    // the back end needs an explicit one.
    virtual void lock(connection& conn, qint64 key) const = 0;
    // The statement lock() sends, for a begin that sends it with the BEGIN
    // in one trip (empty where lock() sends none), and what lock() keeps of
    // its answer.
    virtual sent_statement lock_statement(const connection&, qint64) const { return {}; }
    virtual void lock_taken(connection&, const row_set&) const {}

    // Arithmetic on amounts inside a statement, exact on both back ends: the
    // server's numeric is exact by itself; the embedded database multiplies,
    // adds and subtracts REALs in floating point, so it calls its exact
    // decimal functions instead (exact_functions.h). Each operand is an SQL
    // expression of the program's own; a NULL operand gives NULL, as the
    // operators do.
    virtual QString exact_sum_of(const QStringList& terms) const;
    virtual QString exact_difference(const QString& left, const QString& right) const;
    virtual QString exact_product(const QString& left, const QString& right) const;
    // The average of a column of the declared `type` (or of an expression of
    // its values), as the server's numeric divides it: to at least 16
    // significant digits and never fewer places than the type declares. The
    // server knows the places from the column; the embedded database keeps a
    // REAL, which shows only the places its value needs, and is told them.
    // An avg() written without it keeps the places its values show.
    virtual QString average(const QString& expression, const column_type& type) const;
};

std::unique_ptr<dialect> make_dialect(backend kind);

// A declared name, lower-cased and quoted, after checking it is a plain name
// (letters, digits, underscore): names never come from typed text, and this
// keeps it so. Lower case keeps every spelling of a name one name on both
// back ends; the quotes let names like "date" stand as columns.
QString identifier(const QString& name);
bool is_plain_name(const QString& name);

}  // namespace db
