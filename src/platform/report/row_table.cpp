#include "platform/report/row_table.h"

#include "platform/db/row_set.h"

#include <QAbstractItemModel>

namespace report {

row_table::row_table(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

row_table row_table::from(const db::row_set& rows) {
    return row_table(rows.column_names(), rows.rows());
}

row_table row_table::from(const QAbstractItemModel& model, const QStringList& column_names, int role) {
    const int columns = model.columnCount();
    QStringList names = column_names;
    for (int c = static_cast<int>(names.size()); c < columns; ++c)
        names << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    std::vector<QVariantList> rows;
    const int count = model.rowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << model.data(model.index(r, c), role);
        rows.push_back(std::move(row));
    }
    return row_table(names, std::move(rows));
}

int row_table::column_index(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant row_table::value(int row, int column) const {
    if (row < 0 || row >= row_count() || column < 0) return {};
    const auto& r = rows_[static_cast<std::size_t>(row)];
    return column < r.size() ? r[column] : QVariant{};
}

}  // namespace report
