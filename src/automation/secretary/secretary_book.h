#pragma once

#include "platform/db/row_set.h"
#include "platform/ui/report/report_declaration.h"

#include <QString>

namespace db {
class connection;
}

namespace automation {

// What the secretary's book looks for; empty texts add no condition.
struct book_search {
  QString from, to;     // the date range, both included, as 'yyyy/mm/dd' texts
  QString kind{};         // one of book_kinds(), empty for every kind
  QString partner{};      // a partner name, or part of one
  QString partner_code{}; // the partner chosen from the list, when still its name
  QString attach{};       // part of the description
  QString subject{};      // the subject, whole
  QString project{};      // the project's code
};

// The kind entries of the kind box, the empty one last.
const QStringList &book_kinds();
// The kind's text in the list (Situation): empty for a kind that is none of the
// four.
QString situation_text(int no_sanad);

// The entries of the active company found by `s`, in date and time order:
// every column of the table, the kind's text `situation` and the partner's
// `mobile`.
db::row_set book_rows(db::connection &conn, int company, const book_search &s);

// The first and last date of the company's entries; both the empty date
// when it has none.
std::pair<QString, QString> book_dates(db::connection &conn, int company);

// The window monshi_rozaneh_book and its print layout monshi_rozaneh_book_rep.
ui::report_declaration book_declaration();
void register_book_print();

} // namespace automation
