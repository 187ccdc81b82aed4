#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QSqlQuery;

namespace db {

class connection;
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

    private:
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

}  // namespace db
