/*
 * Turns a routine's answer into what a viewer shows: lines put in order by number, fields found
 * through remembered column positions, and stored values as box text or ticks. The ordered lines
 * are pointers into the row set and row_fields holds a reference to it, so the row set must
 * outlive both and stay unchanged meanwhile.
 */
#include "viewers/kit/document_rows.h"

#include <algorithm>

namespace viewers {

QString stored_text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool ticked(const QVariant& v) { return v.toInt() == 1; }

QString blank_zero_number(const QVariant& v) {
    const qint64 n = v.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

// For {3, 1, 1} the places are {1, 2, 0}: the stable sort leaves the two equal numbers as read.
std::vector<std::size_t> line_order(const std::vector<qint64>& numbers) {
    if (std::is_sorted(numbers.begin(), numbers.end()))
        return {};
    std::vector<std::size_t> order(numbers.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&numbers](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    return order;
}

std::vector<const QVariantList*> lines_in_order(const db::row_set& rows, const char* line_column) {
    const int line = rows.column_index(QString::fromLatin1(line_column));
    // Each line's number read once.
    std::vector<qint64> numbers;
    numbers.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows())
        numbers.push_back(r.value(line).toLongLong());
    const std::vector<std::size_t> order = line_order(numbers);
    std::vector<const QVariantList*> ordered;
    ordered.reserve(numbers.size());
    if (order.empty())
        for (const QVariantList& r : rows.rows())
            ordered.push_back(&r);
    else
        for (std::size_t i : order)
            ordered.push_back(&rows.rows()[i]);
    return ordered;
}

// The map compares the pointer, not the characters, so `name` should be a string literal: a reused
// buffer holding another name would get the earlier name's position.
QVariant row_fields::at(const QVariantList& row, const char* name) {
    auto p = positions_.find(name);
    if (p == positions_.end())
        p = positions_.emplace(name, rows_.column_index(QString::fromLatin1(name))).first;
    return row.value(p->second);
}

}  // namespace viewers
