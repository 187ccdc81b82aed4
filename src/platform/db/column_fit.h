#pragma once

#include "platform/db/column_type.h"

#include <QString>
#include <optional>

// Whether a typed value fits the column it is stored in, checked before any
// statement runs so that both back ends refuse it alike: SQLite would store
// an overlong text or a number of too many digits as it is, PostgreSQL
// refuses it with an English error of its own.
//
//     const QString refusal = db::typed_value_refusal(QStringLiteral("tolid_generate"),
//                                                     QStringLiteral("doreh"), box->text());
//     if (!refusal.isEmpty()) { notice(refusal); return; }
//
// The schema set-up tells the declared type of every column it ensures;
// a column it never saw is not checked.
namespace db {

// The one notice for a value too large for its column, followed by the limit
// (the characters a text holds, the largest number a numeric holds).
inline const QString too_large_notice = QStringLiteral(" مقدار وارد شده از اندازه مجاز بيشتر است ..... حداكثر ");
inline const QString characters_word = QStringLiteral(" كاراكتر ");

// The refusal for `typed` in a column of `type`, empty when it fits: a text
// longer than a char or varchar column, a number with more whole digits
// than a numeric column keeps before its point, a whole number out of an
// integer column's range. Decimals beyond the scale are rounded on write
// and are not refused; a text that is no number is left to the form's own
// checks. Thousands separators and blanks around the number are allowed.
// A number whose places round it past the whole digits is refused too.
QString size_refusal(const column_type& type, const QString& typed);

// The same refusal naming the column (its caption where the caller knows it,
// else its name): a text's column and its limit in characters; a number's
// value, its column and the largest number the column holds. Empty when the
// value fits.
QString column_size_refusal(const QString& column, const column_type& type, const QString& value);
// The notices themselves, for a limit already known: `limit` is the limit as
// shown (a text's "N كاراكتر", a number's largest); an empty column or limit
// is left out of a number's notice.
QString column_too_large_notice(const QString& column, const QString& limit);
QString number_too_large_notice(const QString& value, const QString& column, const QString& limit);
// The largest number a numeric or integer column holds, as the notices show
// it; empty for another type.
QString largest_whole_number(const column_type& type);

// Declared column types by table and column, names without regard to case.
void remember_column_type(const QString& table, const QString& column, const column_type& type);
std::optional<column_type> declared_column_type(const QString& table, const QString& column);

// size_refusal for the declared column; empty for an undeclared one.
QString typed_value_refusal(const QString& table, const QString& column, const QString& typed);

}  // namespace db
