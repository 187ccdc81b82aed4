#pragma once

// The unit sale price and the company discount of one sales line, from the
// rules the sales program keeps (sale_price, sale_takhfif) and the part's
// list price. Free look-ups for every sales document view; they only read,
// keep nothing and ask the tables afresh at every call, every value bound:
//
//     sale_rules::sale_line line{agent, customer, part, quantity, amount, MDATE->date_text()};
//     db::decimal fee = sale_rules::lookup_sale_price(conn, company, line);
//     db::decimal discount = sale_rules::lookup_sale_discount(conn, company, line);
//     std::vector<db::decimal> all = sale_rules::lookup_sale_discounts(conn, company, lines);
//
// Codes and dates compare as the sales program's database compares texts:
// letter case and trailing blanks do not count. The part is matched as the
// caller gives it less its trailing blanks. A failing query raises.

#include "platform/db/decimal.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace viewers::sale_rules {

// What a caller knows of the line: the invoice's agent and customer codes
// (either may be empty), the line's part, its quantity and amount, and the
// invoice date (yyyy/mm/dd or the blank mask), all as handed over.
struct sale_line {
    QString agent;
    QString customer;
    QString part;
    db::decimal quantity;
    db::decimal amount;
    QString date;
};

// The `fee` of the first price rule in force for the line, ordered by
// customer, agent, the rule's date and its serial, all descending: the
// customer and agent conditions apply only when given (a given code takes
// only its own rules), the quantity range (both ends included, bounds as
// they stand) only for a quantity other than 0, the validity dates only for
// a date that is neither empty nor the blank mask. With no rule, or a fee of
// 0 (or null), the part's list price; 0 for a part that is not there.
db::decimal lookup_sale_price(db::connection& conn, int company, const sale_line& line);

// The company discount of the whole line from the first discount rule in
// force whose agent and customer are blank or the given ones and whose
// quantity, amount and date ranges hold the line (an upper bound of 0, or a
// blank date, leaves its range open), in the same order: quantity × `fee`
// when the fee is not 0, else amount × `darsad` / 100 rounded to a whole
// number half to even. 0 without a rule; a null code or bound fails its
// rule, a null percentage counts as 0.
db::decimal lookup_sale_discount(db::connection& conn, int company, const sale_line& line);

// lookup_sale_discount for many lines, their rules read together: each line
// gets exactly what its own look-up would give.
std::vector<db::decimal> lookup_sale_discounts(db::connection& conn, int company, const std::vector<sale_line>& lines);

// Texts as the database compares them: blanks added at the end of the
// shorter, letter case ignored; below 0, 0 or above 0.
int compare_text(const QString& a, const QString& b);

}  // namespace viewers::sale_rules
