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
    // Each line's number read once; the routines mostly answer in line
    // order already, and then nothing is sorted.
    std::vector<std::pair<qint64, const QVariantList*>> numbered;
    numbered.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows())
        numbered.emplace_back(r.value(line).toLongLong(), &r);
    auto by_number = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(numbered.begin(), numbered.end(), by_number))
        std::stable_sort(numbered.begin(), numbered.end(), by_number);
    std::vector<const QVariantList*> ordered;
    ordered.reserve(numbered.size());
    for (const auto& n : numbered)
        ordered.push_back(n.second);
    return ordered;
}

QVariant row_fields::at(const QVariantList& row, const char* name) {
    auto p = positions_.find(name);
    if (p == positions_.end())
        p = positions_.emplace(name, rows_.column_index(QString::fromLatin1(name))).first;
    return row.value(p->second);
}

}  // namespace viewers
