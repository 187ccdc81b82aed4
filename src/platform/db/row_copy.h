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
// copies the rows itself (INSERT ... SELECT); between two, each row read is
// written before the next is read, so a copy of a whole year holds one row
// of it at a time, however long the table (on the server the read goes on in
// a transaction of the source, its statement time-out lifted, as long as
// the writes take). `before_write`, when given, runs
// once before the first row is written (the target's old rows removed, say),
// after the read has begun: a read that fails at once leaves the target as
// it was. `written`, when given, is told every so many rows (and after the
// last) how many are written so far; what it raises ends the copy, nothing
// of it written.
//
// Between two connections (without `params`) the rows go by the engines'
// bulk paths wherever the target is the server or both are embedded:
// - from the embedded database to the server, read as SQLite stores them,
//   each value with its own type and bytes (an empty blob stays an empty
//   one, a NULL a NULL), and written through the server's COPY as they are
//   read, so a picture of megabytes is held once, as SQLite hands it over,
//   never as a variant, a statement's text or a whole table;
// - between two databases of the server, each row as the source's COPY
//   gives it in COPY's text form, handed on untouched to the target's COPY;
//   an identity column's sequence is set past the highest number copied;
// - between two embedded databases, each row as SQLite stores it bound to
//   one prepared insert, all of them in one transaction of the target.
// On each of these a failure or a stop on the way writes none of its rows:
// outside a transaction the copy is one of its own; inside one of the
// caller's, whose rollback undoes it, no savepoint is taken for it (on the
// embedded database one would keep a copy of every page the copy changes).
//
//     db::copy_rows(year, "SELECT a, b FROM t WHERE company = ?", {1}, other_year, "t", {"a", "b"});
int copy_rows(connection& from, const QString& select, const QVariantList& params, connection& to,
              const QString& into, const QStringList& columns, const std::function<void()>& before_write = {},
              const std::function<void(int written)>& written = {});

}  // namespace db
