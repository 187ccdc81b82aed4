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

// The line grid's fields, in column order; a return's lack `takhfif_s`.
const QStringList& sales_line_fields();
const QStringList& return_line_fields();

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
    int kind = 0;                // `no_sanad`: 1, or 5 and 7 (a return)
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

// The kinds of a sales return: of a sale of an earlier year, of this one.
inline constexpr int return_of_earlier_year = 5;
inline constexpr int return_of_this_year = 7;
const std::vector<int>& sales_return_kinds();

// Reads sales return `number` of `company` (kind 5 or 7): its lines with a
// quantity below 0, their quantities, amounts and foreign amounts shown
// (and added up) with the sign turned, no company discount; its stock
// document is a receipt.
sales_screen read_sales_return(db::connection& conn, qint64 number, int company);

// Either: the lines of a document of `kinds`, above 0 or, `returned`, below 0.
sales_screen read_sales_document(db::connection& conn, qint64 number, int company, const std::vector<int>& kinds,
                                 bool returned);

// A partner's full name (family, name and title joined by single blanks),
// empty when the code reads as 0 or names no partner of the company.
QString partner_full_name(db::connection& conn, const QString& code, int company);

}  // namespace viewers::sales
