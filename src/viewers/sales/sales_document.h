#pragma once

// A sales invoice as its view shows it, worked out from the rows of
// sale_list_book, the invoice's own head and line columns, its item serials
// and its partners without widgets: the head's texts, the 34 cells of each
// line (the item serials in six hidden cells as ";"-separated lists) and
// the exact figures beside them.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::sales {

// The line grid's fields, in column order.
const QStringList& sales_line_fields();

struct sales_head {
    QString serial, factor, date, attach, final_text = QStringLiteral("0");
    QString person_name, person_sale_name, stock_name, center_name, moein;
    QString person, person_sale;  // the buyer's and the first agent's codes, as stored
    QString name_driver, car_driver, num_distribute, date_distribute, date_pool, num_gomrok, num_barnameh;
    QString tax_gharar, in_out, inp, inty, tasviyeh, pish_par, taxid, shoab;
    // The other agents' and the two credit sources' names, as the partner look-up gives them.
    QString person_sale2, person_sale3, person_sale4, person_atabar, person_sale_atabar;
    QString person_sale2_code, person_sale3_code, person_sale4_code, person_atabar_code, person_sale_atabar_code;
    bool batel = false, control_red = false, control_green = false, pos = false, nasab = false, tayid = false;
    bool stock_receipt = false;  // `by_pass` not 0: the stock document is a receipt
    QString hasab, sanad_stock;  // '' where 0
};

// The figures of a line, exact, by the field they stand in.
struct sales_line_exact {
    db::decimal quantity, carton, fee, amount, takhfif_s, takhfif;
};

struct sales_screen {
    bool found = false;
    sales_head head;
    std::vector<QStringList> lines;  // one cell per sales_line_fields() entry
    std::vector<sales_line_exact> figures;
};

// Reads sales invoice `number` of `company`: its lines with a quantity
// above 0 in `radif` order; a line's serials are those of its `radif` and
// its own (trimmed) part code, by entry.
sales_screen read_sales_invoice(db::connection& conn, qint64 number, int company);

// A partner's full name (family, name and title joined by single blanks),
// empty when the code reads as 0 or names no partner of the company.
QString partner_full_name(db::connection& conn, const QString& code, int company);

}  // namespace viewers::sales
