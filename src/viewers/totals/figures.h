#pragma once

// How the document views read and show their figures. Every figure is a
// db::decimal from the cell or the row to the label:
//
//     db::decimal amount = totals::read_number(grid->cell(r, amount_column));  // "1,250.5 " -> 1250.5
//     label->setText(totals::pictured(sum, totals::pictures::whole));          // "1,251"
//     statement_text += totals::signed_text(serial);                           // " 77", "-3"

#include "platform/db/decimal.h"

#include <QColor>
#include <QString>
#include <QVariant>

namespace viewers::totals {

// The pictures the views show their figures through: "#" a digit where the
// figure has one, "0" always a digit, "," grouping, "." the point. Under a
// picture of "#" alone zero shows as the empty text.
namespace pictures {
inline const QString whole = QStringLiteral("###,###");                 // amounts, fees, totals
inline const QString quantity_total = QStringLiteral("###,##0.0#");     // the quantity total
inline const QString quantity = QStringLiteral("###,###.##");           // line quantities, foreign amounts
inline const QString carton = QStringLiteral("####.#");
inline const QString addition = QStringLiteral("###,###,###");          // additions and deductions
inline const QString rate = QStringLiteral("###,###,###");              // conversion rates
inline const QString line_number = QStringLiteral("#####");
}  // namespace pictures

// A number typed or shown as text: blanks, tabs and line breaks are ignored
// wherever they stand and so are the grouping commas the pictures put in
// (the cells hold what they show); Persian and Arabic digits read as
// digits. Then the longest leading number counts (a sign, digits with at
// most one point, an exponent): "12.5kg" is 12.5, "1e3" is 1000. Empty or
// non-numeric text is 0.
db::decimal read_number(const QString& text);

// A number as the views write it into a statement, a message or a log: one
// blank before a figure that is not negative, the minus sign before one that
// is, no grouping (" 77", "-3", " 2.5").
QString signed_text(qint64 number);
QString signed_text(const db::decimal& number);

// A figure through a picture; a figure with more places than the picture
// shows is rounded half away from zero (2.5 shows "3").
QString pictured(const db::decimal& figure, const QString& picture);

// Rounded as the computations round: to `places`, an exact half to the even
// neighbour (2.5 -> 2, 3.5 -> 4).
db::decimal round_even(const db::decimal& figure, int places = 0);

// A figure whose sign matters: blue when above zero, red otherwise.
QColor sign_colour(const db::decimal& figure);
inline const QColor positive_colour{0, 0, 255};
inline const QColor negative_colour{255, 0, 0};

// A stored value as a cell that shows no zero: its trimmed text, empty when
// that is exactly "0" (a "0.00" stays).
QString blank_zero(const QString& stored);

// A row's value as the cells take it: a null is the empty text.
QString stored_text(const QVariant& value);
// A whole number, empty when it is 0.
QString blank_zero_number(const QVariant& value);
// Whether a stored figure is zero as a number: null, empty, or any text of
// a zero ("0", "0.00", "0.0000"), so that a cell blank for zero is blank on
// both back ends whatever scale the column gives its text. A whole number's
// is told without writing its text (a long document has thousands).
bool stored_zero(const QVariant& value);
// A figure cell: empty when the stored figure is zero, otherwise the figure
// through `picture`.
QString figure_cell(const QVariant& value, const QString& picture);
// A stored figure as its shortest text, no trailing zeros ("42000" whether
// the column gives "42000" or "42000.0000"); empty when it is zero and
// `blank_zero` is set.
QString plain_figure(const QVariant& value, bool blank_zero = false);

}  // namespace viewers::totals
