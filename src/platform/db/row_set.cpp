#include "platform/db/row_set.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"

#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace db {

row_set row_set::from(QSqlQuery& query) {
    row_set result;
    const QSqlRecord record = query.record();
    const int n = record.count();
    std::vector<bool> exact(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        result.columns_ << record.fieldName(i);
        exact[static_cast<size_t>(i)] = record.field(i).metaType().id() == QMetaType::Double;
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            // A NULL is handed on as the layer's NULL marker, never as a null
            // value of the column's type: a null text would bind as the empty
            // text, and a copy of the row would not be the row.
            if (query.isNull(i)) {
                row << QVariant();
                continue;
            }
            QVariant v = query.value(i);
            // A numeric the driver hands over as text (PostgreSQL's, read at
            // high precision) becomes the exact decimal it is.
            if (exact[static_cast<size_t>(i)] && v.metaType().id() == QMetaType::QString) {
                if (const auto d = decimal::parse(v.toString()))
                    v = d->to_variant();
            }
            row << std::move(v);
        }
        result.rows_.push_back(std::move(row));
    }
    return result;
}

row_set row_set::of(QStringList columns, std::vector<QVariantList> rows) {
    row_set result;
    result.columns_ = std::move(columns);
    result.rows_ = std::move(rows);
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
