#pragma once

// The rows a document routine answers (one per line, the head's columns on
// each) as a viewer walks them: in line-number order, each field found by
// name with its position looked up once for all the lines.
//
//     for (const QVariantList* line : viewers::lines_in_order(rows, "radif")) {
//         QString part = fields.at(*line, "part").toString();

#include "platform/db/row_set.h"

#include <map>
#include <vector>

namespace viewers {

// A stored value as a box shows it: its text, '' for NULL.
QString stored_text(const QVariant& v);
// A stored flag as a check box shows it: ticked where it is 1.
bool ticked(const QVariant& v);
// A stored document number as its box shows it: '' where it is 0.
QString blank_zero_number(const QVariant& v);

// The rows by their line-number column, ascending; equal numbers keep the
// routine's order.
std::vector<const QVariantList*> lines_in_order(const db::row_set& rows, const char* line_column);
// The same order for lines read one at a time, from their numbers in the
// order read: the places of the lines, ascending by number, equal numbers
// in the order read; empty when they stand in that order already, as the
// routines mostly answer.
std::vector<std::size_t> line_order(const std::vector<qint64>& numbers);

class row_fields {
public:
    explicit row_fields(const db::row_set& rows) : rows_(rows) {}
    // The field `name` of `row` (a null value when the answer has no such column).
    QVariant at(const QVariantList& row, const char* name);

private:
    const db::row_set& rows_;
    std::map<const char*, int> positions_;
};

}  // namespace viewers
