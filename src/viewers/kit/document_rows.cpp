#include "viewers/kit/document_rows.h"

#include <algorithm>

namespace viewers {

QString stored_text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool ticked(const QVariant& v) { return v.toInt() == 1; }

QString blank_zero_number(const QVariant& v) {
    const qint64 n = v.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

std::vector<const QVariantList*> lines_in_order(const db::row_set& rows, const char* line_column) {
    const int line = rows.column_index(QString::fromLatin1(line_column));
    std::vector<const QVariantList*> ordered;
    ordered.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows())
        ordered.push_back(&r);
    std::stable_sort(ordered.begin(), ordered.end(), [line](const QVariantList* a, const QVariantList* b) {
        return a->value(line).toLongLong() < b->value(line).toLongLong();
    });
    return ordered;
}

QVariant row_fields::at(const QVariantList& row, const char* name) {
    auto p = positions_.find(name);
    if (p == positions_.end())
        p = positions_.emplace(name, rows_.column_index(QString::fromLatin1(name))).first;
    return row.value(p->second);
}

}  // namespace viewers
