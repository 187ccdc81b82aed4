#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {

class connection;

// Copies the rows of `select` (run on `from` with `params`) into the table
// `into` of `to`, its columns named by `columns` in the select's order, and
// returns how many it wrote. Every value goes over as it was read: a NULL
// stays NULL (the layer's NULL marker, QVariant(), never a null text, which
// the layer binds as the empty text for the forms), a blank-padded char(n)
// keeps its blanks, a number its digits. On one connection the database
// copies the rows itself (INSERT ... SELECT); between two, the rows are read
// whole before the first is written. `before_write`, when given, runs after
// the rows were read and before the first is written (the target's old rows
// removed, say).
//
//     db::copy_rows(year, "SELECT a, b FROM t WHERE company = ?", {1}, other_year, "t", {"a", "b"});
int copy_rows(connection& from, const QString& select, const QVariantList& params, connection& to,
              const QString& into, const QStringList& columns, const std::function<void()>& before_write = {});

}  // namespace db
