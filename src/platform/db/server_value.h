#pragma once

#include <QVariant>
#include <QVariantList>

struct pg_result;

namespace db {

// A value of the server's text answer as the driver reads it for the
// column's type and row_set::reader hands it on: a NULL as QVariant(), a
// numeric as the exact decimal it is, never through a double.
QVariant server_value(const pg_result* result, int row, int column);

// The values of the answer's row `row` into `out`, written over what it
// held (a list reused from row to row costs no list a row).
void server_row(const pg_result* result, int row, QVariantList& out);

}  // namespace db
