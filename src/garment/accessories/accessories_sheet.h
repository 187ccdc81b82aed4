#pragma once

#include "garment/sheet/sheet_filters.h"
#include "garment/sheet/screen_content.h"
#include "garment/sheet/sheet_record.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The accessories sheet, headless: which accessory items the workshop used
// for one product (of one workshop, optionally of one cut batch, in one
// colour and size), each line an item of the parts with its quantity and
// unit fee. Products and items are chosen from the same parts.
namespace garment {

namespace accessories_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString no_lines = QStringLiteral(" ليست ملزومات وارد نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString too_many_digits =
    QStringLiteral(" حاصل ضرب تعداد در في از 12 رقم بيشتر شده است امکان ثبت وجود ندارد . ");
// The line cells a too large value is named by.
inline const QString quantity_caption = QStringLiteral("تعداد");
inline const QString fee_caption = QStringLiteral("في");
}  // namespace accessories_notice

// The line grid's columns, in their order.
namespace accessory_cells {
enum { part_name, quantity, fee, part, count };
}

inline const QString accessories_table = QStringLiteral("tolid_cloth_malzom");

// The unit's row in the garment sheet kit.
const sheet_kind& accessories_kind();

// The sheet as the window shows it.
struct accessories_screen {
    QString serial;
    bool new_sheet = false;
    QString date;
    QString part_text;  // the product box's text
    QString part_name;  // mpart
    QString part_code;  // mpart_code
    QString serial_boresh;
    QString cargah, color, size;
    QString attach;
    bool batel = false;
    std::vector<QStringList> lines;  // one text per accessory_cells column
};

// The stored sheet: its lines in the order the database returns them, each
// item's name and the product's name shown only when exactly one part of
// the company has the code.
std::optional<accessories_screen> read_accessories_sheet(db::connection& conn, qint64 serial, int company);

// A line as it is written: the quantity to two decimals, the fee to a
// whole number, and the money the whole quantity times the fee to three
// decimals, rounded to a whole number (halves away from zero).
struct accessory_line {
    db::decimal quantity, fee, money;
};
accessory_line price_accessory(const QStringList& line);

// The save's checks after the final lock, in their order: date, product,
// lines, each line's quantity and its product within twelve digits, then
// what every column can hold (a line's quantity and fee as they are
// written, rounded, named in the notice).
std::optional<browse::refusal> check_accessories_sheet(const accessories_screen& s);

// Inside the caller's transaction: one row per line under `serial`, in
// grid order.
void write_accessories_sheet(db::connection& conn, const accessories_screen& s, qint64 serial, int company);

// The search tab's filters as typed; an empty text leaves its filter out.
struct accessories_filters : sheet_filters {
    QString malzom;  // the item's code
};

// Every column of the lines found, in number order, with the product's name
// as part_name; a line whose product is no part of the company is left out.
db::row_set search_accessories(db::connection& conn, const accessories_filters& f, int company);
struct accessories_sums {
    db::decimal money, quantity;
};
accessories_sums found_accessories_sums(const db::row_set& rows);

screen_rules<accessories_screen> accessories_rules();

// The printed sheet's rows: the stored lines with the item's name.
db::row_set printed_accessories(db::connection& conn, qint64 serial, int company);

}  // namespace garment
