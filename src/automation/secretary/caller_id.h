#pragma once

#include "platform/db/row_set.h"

#include <QString>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

namespace ui {
struct report_declaration;
}

namespace automation {

struct caller_id_hooks;

// The register's window: its filters, grid and search, and the panel that
// gives a call's number to a partner.
ui::report_declaration caller_id_declaration(const caller_id_hooks &hooks);
ui::report_declaration caller_id_declaration();
// Its print layout, numbered rows in the grid's order.
void register_caller_id_print();

// The calls a caller-ID device recorded (filled by outside software) and the
// partners' phone numbers the register adds to.
void declare_caller_id_tables(schema::catalogue &tables);

// The register's filters, as the window's boxes hold them.
struct caller_search {
  QString from, to;          // date range, both included, text order
  QString partner_code;      // partner taken from the list; empty for all
  QString direction;         // the direction entry's text
  QString attach;            // text inside the note
  QString line;              // the line, exactly
  QString shortest, longest; // duration bounds in seconds; 0 or empty: none
};

// The directions in the order the drop-down lists them.
const QStringList &caller_directions();

// The number at the start of a duration box, 0 when there is none.
qint64 leading_number(const QString &text);

// The matching calls, newest first, with the duration split into minutes and
// seconds and the name of a partner holding the number.
db::row_set caller_rows(db::connection &conn, int company,
                        const caller_search &s);

// The latest call's date, or the empty date when the company has none.
QString latest_call_date(db::connection &conn, int company);

// Why the number of a call may not be given to a partner; empty when it may.
QString assignment_refusal(const QString &tel, const QString &person_name);

// Adds the number to the partner's numbers after the last one (at the card's
// first position, 0, for a partner without numbers); the notice
// to show (stored, or already held).
QString assign_number(db::connection &conn, int company, const QString &serial,
                      const QString &tel);

} // namespace automation
