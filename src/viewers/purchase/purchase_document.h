#pragma once

// A purchase invoice or return as its view shows it, worked out from the
// rows of sale_list_book and the item serial numbers without widgets: the
// head's texts, the 31 cells of each line (the item serials in five hidden
// cells as ";"-separated lists), the exact figures the totals add up and the
// additions and deductions. A return stores its line figures negative and
// is shown with their sign turned.

#include "platform/db/decimal.h"
#include "platform/db/packed_row.h"
#include "viewers/totals/additions.h"
#include "viewers/totals/purchase_totals.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::purchase {

// The line grid's fields, in column order.
const QStringList& invoice_line_fields();

struct invoice_head {
    QString taxid, serial, factor, date, attach, final_text = QStringLiteral("0");
    QString in_out, person_name, person_sale_name, stock_name, moein;
    QString name_driver, car_driver, num_distribute, date_distribute, date_pool, num_gomrok, num_barnameh;
    bool control_green = false, control_red = false, batel = false, nasab = false;
    bool stock_issue = false;        // `by_pass` 1: the stock document is an issue
    QString hasab, sanad_stock;      // '' where 0
    QString stock_caption;           // "حواله انبار" or "رسيد انبار"
    int kind = 0;                    // `no_sanad`: 2, or 8 (a return) and 6 (of an earlier year)
};

struct invoice_screen {
    bool found = false;
    invoice_head head;
    // One text per invoice_line_fields() entry, packed as the grid keeps
    // them: the grid shares the rows rather than copying them.
    std::vector<db::packed_row> lines;
    std::vector<totals::line_figures> figures;      // the same lines, exact
    std::vector<db::decimal> cartons, fees;         // their packs and prices, exact
};

// Reads purchase invoice `number` of `company`: its lines with a quantity
// above 0 in `radif` order; a line's serials are those of its `radif` and
// its own (trimmed) part code, in their own order.
invoice_screen read_purchase_invoice(db::connection& conn, qint64 number, int company);

// The document kinds of a purchase return: of this year, of an earlier one.
inline constexpr int return_of_this_year = 8;
inline constexpr int return_of_earlier_year = 6;
const std::vector<int>& return_kinds();

// Reads purchase return `number` of `company` (kind 6 or 8): its lines with
// a quantity below 0, their quantities, amounts and foreign amounts shown
// (and added up) with the sign turned; its stock document is an issue.
invoice_screen read_purchase_return(db::connection& conn, qint64 number, int company);

}  // namespace viewers::purchase
