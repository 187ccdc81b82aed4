#pragma once

// A customer's purchase request as its view shows it, read without widgets
// in one statement: the head, its lines whose part the company knows (a
// line of an unknown part is neither shown nor counted), in line order,
// with the buyer's name beside them; the agent looked up by code.

#include "platform/db/decimal.h"
#include "viewers/proforma/proforma_document.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::proforma {

// The line grid's twelve fields, in column order.
const QStringList& request_line_fields();

struct request_head {
    QString serial, date, attach, factor, final_text = QStringLiteral("0");
    QString tasvihe1, tasvihe2, tasvihe3;
    bool tayid = false, batel = false, control_red = false, control_green = false;
    partner buyer;  // the routine's name (trimmed), the head's code, the kind ('' without a partner row)
    partner agent;  // looked up: '' , '' and "0" when the code names nobody
};

struct request_screen {
    bool found = false;
    request_head head;
    std::vector<QStringList> lines;          // one cell per request_line_fields() entry
    std::vector<pro_forma_figures> figures;  // the same lines, exact
};

// Reads request `number` of `company`; not found when it has no line of a
// known part.
request_screen read_customer_request(db::connection& conn, qint64 number, int company);

}  // namespace viewers::proforma
