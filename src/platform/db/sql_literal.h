#pragma once

#include <QString>
#include <QVariant>

namespace db {

// The only place where a value becomes SQL text: for the routines that take
// their search condition as text. Text is quoted with its quotes doubled,
// numbers are written plainly, a value without a type becomes NULL (an
// empty text, null or not, is ''). Everything else binds.
QString sql_literal(const QVariant& value);

}  // namespace db
