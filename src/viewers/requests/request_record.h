#pragma once

// A goods or purchase request as its viewer shows it, and the approval its
// reply records, without widgets. The two viewers differ only by the row of
// `request_kind` they pass.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cartable {
struct answer_stamp;
}
namespace db {
class connection;
}

namespace viewers::requests {

// What a goods and a purchase request do differently.
struct request_kind {
    bool goods = true;
    QString head_table;     // stock_request
    QString line_table;     // stock_request_radif
    QString area_log;       // the area's action log: stock_carbar_control
    int save_kind = 0;      // the save history's kind of a reply; 0: none kept
};
const request_kind& goods_kind();
const request_kind& purchase_kind();

struct request_header {
    QString serial, date, attach, name_person, name_person_ok, tayid_date, vahead;
    bool tayid = false, batel = false;
};

// One line of the grid: the eight cells in column order, and the line's own
// number, by which an approval finds it again.
struct request_line {
    qint64 radif = 0;
    QStringList cells;
};

struct request_screen {
    bool found = false;
    request_header head;
    std::vector<request_line> lines;  // in `radif` order
    QString total = QStringLiteral("0.0");     // requested, "###,##0.0#"
    QString total_ok = QStringLiteral("0.0");  // approved
};

// The grid's column of the approved quantity.
inline constexpr int approved_cell = 3;

// Reads request `number` through its kind's request routine.
request_screen read_request(db::connection& conn, const request_kind& kind, qint64 number, int company);

// An approved quantity as typed: grouping dropped, two places (halves away
// from zero); 0 for an empty or non-numeric text.
db::decimal approved_quantity(const QString& typed);

// A line's approved quantity as the approver left it in the grid.
struct approved_line {
    qint64 radif = 0;
    QString typed;
};

// The request's part of a reply, inside the reply's transaction. An approval
// marks the head approved on the reply's date by the answering user with the
// reply as remark, and stores each line's approved quantity by its own line
// number, every other column left as it is; a refusal changes neither. A
// goods request's reply, either way, adds its save-history row ("ثبت"); the
// area's action log takes `log_attach` under "پاسخ".
void record_reply(db::connection& conn, const request_kind& kind, qint64 number, bool approved,
                  const std::vector<approved_line>& lines, const cartable::answer_stamp& stamp,
                  const QString& log_attach);

}  // namespace viewers::requests
