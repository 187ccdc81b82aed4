/*
 * Keeps report rows packed: lists, a row_set or an item model are packed row by row on the way in,
 * and to_row_set unpacks them again. A field name goes through column_index to value, where the -1
 * of an unknown name yields a null QVariant.
 */
#include "platform/report/row_table.h"

#include "platform/db/row_set.h"

#include <QAbstractItemModel>

namespace report {

row_table::row_table(QStringList columns, std::vector<QVariantList> rows) : columns_(std::move(columns)) {
    rows_.reserve(rows.size());
    for (QVariantList& r : rows) {
        rows_.emplace_back(r);
        // Lets go of each list once packed, so a large table need not stand in memory in both
        // forms.
        r = QVariantList();
    }
}

row_table row_table::from(const db::row_set& rows) {
    row_table table(rows.column_names(), {});
    table.rows_.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows())
        table.rows_.emplace_back(r);
    return table;
}

db::row_set row_table::to_row_set() const {
    std::vector<QVariantList> rows;
    rows.reserve(rows_.size());
    for (const db::packed_row& r : rows_)
        rows.push_back(r.values());
    return db::row_set(columns_, std::move(rows));
}

row_table row_table::from(const QAbstractItemModel& model, const QStringList& column_names, int role) {
    const int columns = model.columnCount();
    QStringList names = column_names;
    // Headers name only the columns the caller left unnamed: two names for four columns take
    // headers 2 and 3.
    for (int c = static_cast<int>(names.size()); c < columns; ++c)
        names << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    row_table table(names, {});
    const int count = model.rowCount();
    table.rows_.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << model.data(model.index(r, c), role);
        table.rows_.emplace_back(row);
    }
    return table;
}

int row_table::column_index(const QString& name) const {
    // Where names differ only in case, the first column wins.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant row_table::value(int row, int column) const {
    if (row < 0 || row >= row_count() || column < 0) return {};
    return rows_[static_cast<std::size_t>(row)].value(column);
}

}  // namespace report
