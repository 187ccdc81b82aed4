#pragma once

#include "partners/person/person_use.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class connection;
}

namespace partners {

// The card's four navigation buttons.
enum class person_move { first, previous, next, last };

// The person of the family to show after a move from `loaded` (the code on
// the card, which need not exist any more) over all the family's persons of
// the company in code order (codes compare as text). Next on the last person
// and previous on the first show it again; with `loaded` past either end,
// the largest or smallest code is taken. None when the family has no person.
std::optional<QString> person_step(db::connection& conn, const person_family& family, person_move move,
                                   const QString& loaded, int company);

// A move in list mode over the finder's rows `codes` (in code order) from
// the current row `row`: the row to make current. Next searches forward from
// the current row (included) for the first code greater than `loaded`, else
// the last row; previous searches backward for the first smaller one, else
// the first row. -1 for an empty list.
int list_step(const QStringList& codes, int row, person_move move, const QString& loaded);

// The code of the family's person whose code is exactly `typed` (blanks
// trimmed); none when no person of the family has it.
std::optional<QString> find_person(db::connection& conn, const person_family& family, const QString& typed,
                                   int company);

// The person the card opens on: the one `requested` names when it is of the
// family, else the one with the greatest code; none when the family has no
// person (the card is then cleared).
std::optional<QString> person_to_open(db::connection& conn, const person_family& family, const QString& requested,
                                      int company);

inline const QString code_missing_notice = QStringLiteral(" اين شماره سريال وجود ندارد ");

}  // namespace partners
