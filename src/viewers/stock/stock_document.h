#pragma once

// A store document as the stock viewers show it, worked out from the rows of
// stock_book_stk and the item serial entries, without widgets: the header's
// texts, the line grid's rows (the line's item serials in five hidden
// cells, as parallel ";"-separated lists) and the quantity total. The two
// viewers differ only by the row of `stock_kind` they pass.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::stock {

// What a receipt and an issue do differently.
struct stock_kind {
    int no_sanad = 1;                 // 1 receipt, 2 issue
    const char* quantity_column = "i_quantity";
    QString partner_nature;           // the nature whose partner caption is `partner_for_nature`
    QString partner_for_nature;
    QString partner_otherwise;
    QString invoice_caption;          // `no_kharid_forosh` 0
    QString return_caption;           // `no_kharid_forosh` not 0
    bool trims_remarks = false;
    bool keeps_part = false;          // the hidden `part_first` column
};
const stock_kind& receipt_kind();
const stock_kind& issue_kind();

// The line grid's fields, in column order (`part_first` only where kept).
QStringList line_fields(const stock_kind& kind);

struct stock_header {
    QString serial, date, attach, final_text;
    bool control_green = false, control_red = false, batel = false, aslah = false;
    QString in_out, station, person_name, person, no_person, stock_name, stock;
    QString ataf, tolid, barg, kharid_forosh, no_kharid_forosh;  // '' where 0 (not no_kharid_forosh)
    QString partner_caption, invoice_caption;
    QString name_driver, car_driver, num_distribute, date_distribute, num_gomrok, num_barnameh, no_car,
        name_barnameh;
};

struct stock_screen {
    bool found = false;
    stock_header head;
    std::vector<QStringList> lines;  // one cell per line_fields() entry
    QString total = QStringLiteral("0");
};

// Reads document `number` of the kind through stock_book_stk and its serial
// entries: a line's entries are those of its position in `radif` order
// (from 1) and of its own part code.
stock_screen read_stock_document(db::connection& conn, const stock_kind& kind, qint64 number, int company);

// The total of the quantity cells as the total label shows it ("###,##0.0#").
QString quantity_total(const std::vector<QString>& cells);
// A quantity cell after an on-screen edit ("#########.##", the point kept on
// a whole number: "12.").
QString edited_quantity(const QString& typed);

}  // namespace viewers::stock
