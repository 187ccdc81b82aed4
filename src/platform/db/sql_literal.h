#pragma once

#include <QString>
#include <QVariant>

namespace db {

// The only place where a value becomes SQL text: for the routines that take
// their search condition as text. Text is quoted with its quotes doubled,
// numbers are written plainly, a value without a type becomes NULL (an
// empty text, null or not, is ''). Everything else binds.
QString sql_literal(const QVariant& value);

// Whether a value the database layer hands back is a whole number of one of
// Qt's integer types (a truth value is not).
bool holds_whole_number(const QVariant& value);

// A LIKE pattern, escaped with a backslash (LIKE ? ESCAPE), matching
// the texts that hold `text` literally: a "%" or "_" typed is no wildcard.
QString contains_pattern(const QString& text);

}  // namespace db
