#include "platform/db/row_set.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

row_set row_set::from(QSqlQuery& query) {
    row_set result;
    const QSqlRecord record = query.record();
    const int n = record.count();
    for (int i = 0; i < n; ++i)
        result.columns_ << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << query.value(i);
        result.rows_.push_back(std::move(row));
    }
    return result;
}

void row_set::open(connection& conn, const QString& statement, const QVariantList& params) {
    clear();
    *this = conn.query(statement, params);
}

void row_set::clear() {
    columns_.clear();
    rows_.clear();
    position_ = 0;
}

int row_set::column_index(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant row_set::field(const QString& name) const {
    const int i = column_index(name);
    if (i < 0)
        raise(QStringLiteral("field"), QStringLiteral("db::row_set"), QStringLiteral("no field named ") + name);
    return field(i);
}

QVariant row_set::field(int column) const {
    if (position_ < 0 || position_ >= record_count())
        raise(QStringLiteral("eof"), QStringLiteral("db::row_set"), QStringLiteral("no current row"));
    return rows_[static_cast<size_t>(position_)].value(column);
}

}  // namespace db
