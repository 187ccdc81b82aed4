#pragma once

#include "platform/db/packed_row.h"

#include <QStringList>
#include <QVariant>
#include <vector>

class QAbstractItemModel;

namespace db {
class row_set;
}

// The rows a report prints: its own copy of the printing form's rows, so that
// the form may compute again while the preview stays open. Rows are kept
// packed (db::packed_row): a copy of a grid's rows shares the grid's own
// blocks and costs a pointer a row. Field names are matched without regard
// to letter case.
namespace report {

class row_table {
public:
    row_table() = default;
    row_table(QStringList columns, std::vector<QVariantList> rows);

    // Every row of the row set, in its order.
    static row_table from(const db::row_set& rows);
    // The rows as a model shows them, in its current sort order and with its
    // filter applied (a sort and filter proxy over a grid's rows, for
    // instance). Column names are the given ones, else the model's horizontal
    // header texts.
    static row_table from(const QAbstractItemModel& model, const QStringList& column_names = {},
                          int role = Qt::EditRole);

    const QStringList& columns() const { return columns_; }
    int row_count() const { return static_cast<int>(rows_.size()); }
    int column_index(const QString& name) const;  // -1 when absent
    // Null for an unknown column or a row out of range.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, column_index(column)); }
    const db::packed_row& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The rows unpacked, as a row set of the same fields.
    db::row_set to_row_set() const;

    void add_row(const QVariantList& row) { rows_.emplace_back(row); }
    void add_row(db::packed_row row) { rows_.push_back(std::move(row)); }
    void reserve(int rows) { rows_.reserve(static_cast<std::size_t>(rows)); }

private:
    QStringList columns_;
    std::vector<db::packed_row> rows_;
};

}  // namespace report
