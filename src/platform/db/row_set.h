#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

namespace db {

class connection;
class row_view;
class wide_results;

// A statement's rows, all kept in memory, with a current-row cursor: the
// scratch query of the forms. Field names are matched without regard to case.
// A NULL of the database is QVariant() (invalid), whatever the column's type,
// so a value read and bound again stays NULL; an empty text is QString("").
class row_set {
public:
    row_set() = default;
    // Rows made in memory, each with a value per column.
    row_set(QStringList columns, std::vector<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    static row_set from(QSqlQuery& query, std::uint64_t wide_since = 0);

    // A statement's rows read one at a time, each with the values a row set
    // keeps of it, in one list reused from row to row: a long list read
    // into something else is never held twice.
    class reader {
    public:
        // `wide_since`: the embedded database's count of kept wide results
        // as the statement started to run (see wide_results).
        explicit reader(QSqlQuery& query, std::uint64_t wide_since = 0);
        const QStringList& columns() const { return columns_; }
        // The next row into row(); false after the last.
        bool next();
        const QVariantList& row() const { return row_; }
        QVariantList take_row() { return std::move(row_); }
        // The next row left where the statement holds it (view()); false
        // after the last. On the embedded database a row after the first
        // is read from its statement itself, no value made for a cell until
        // it is asked for: a long list packed as texts costs no value a
        // cell. row() is not kept then.
        bool next_in_place();
        // The row the last next_in_place() read, until the next one.
        row_view view() const;

    private:
        friend class row_view;
        // A value as the driver gives it, as the rows hold it.
        QVariant settled(QVariant v, int column) const;

        QSqlQuery& query_;
        QStringList columns_;
        std::vector<bool> exact_;
        // The embedded database's results given as their nearest double
        // (exact_functions.h), and the columns that are results rather than
        // a table's stored values.
        std::shared_ptr<const wide_results> wide_;
        std::uint64_t wide_since_ = 0;
        std::vector<bool> computed_;
        QVariantList row_;
        // The embedded database's statement, its rows after the first read
        // from it directly; whether the current row is one of those.
        sqlite3_stmt* stmt_ = nullptr;
        bool first_read_ = false;
        bool in_place_ = false;
        bool ended_ = false;
    };
    // Rows a caller worked out itself, under the given field names.
    static row_set of(QStringList columns, std::vector<QVariantList> rows);

    // Replaces what it holds by the rows of a new statement.
    void open(connection& conn, const QString& statement, const QVariantList& params = {});
    void clear();

    int record_count() const { return static_cast<int>(rows_.size()); }
    int column_count() const { return static_cast<int>(columns_.size()); }
    const QStringList& column_names() const { return columns_; }
    int column_index(const QString& name) const;  // -1 when absent

    bool eof() const { return position_ >= record_count(); }
    bool bof() const { return position_ < 0; }
    int position() const { return position_; }
    void move_first() { position_ = 0; }
    void move_last() { position_ = record_count() - 1; }
    void move_next() { if (position_ < record_count()) ++position_; }
    void move_previous() { if (position_ >= 0) --position_; }
    void move_to(int row) { position_ = row; }

    // Values of the current row; an unknown field name raises an error value.
    QVariant field(const QString& name) const;
    QVariant field(int column) const;
    QString text(const QString& name) const { return field(name).toString(); }
    QByteArray binary(const QString& name) const { return field(name).toByteArray(); }

    const std::vector<QVariantList>& rows() const& { return rows_; }
    // On a temporary (`conn.query(...).rows()` in a range-for) the rows move
    // out, so the loop never walks freed memory.
    std::vector<QVariantList> rows() && { return std::move(rows_); }

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
    int position_ = 0;
};

// One row of a statement being read (row_set::reader::view) or of values
// already made, its values asked for one by one.
class row_view {
public:
    explicit row_view(const QVariantList& row) : row_(&row) {}
    int size() const;
    // The value as the row set's row holds it (QVariant() beyond the row).
    QVariant value(int column) const;
    // The value's text, as value(column).toString() gives it (a NULL a null
    // view), read where it lies when the value is a text; any other's text
    // goes into `scratch`. Valid until the next row or the next use of
    // `scratch`.
    QStringView text(int column, QString& scratch) const;
    // For a reader that wants no value made of a cell the embedded database
    // holds: its integer, or its stored text (valid until the next row),
    // when value(column) would be exactly that integer or that text; false
    // for any other cell, and for a row not read in place.
    bool stored_integer(int column, qint64& out) const;
    bool stored_text(int column, QStringView& out) const;

private:
    friend class row_set::reader;
    explicit row_view(const row_set::reader& in_place) : in_place_(&in_place) {}
    const QVariantList* row_ = nullptr;
    const row_set::reader* in_place_ = nullptr;
};

}  // namespace db
