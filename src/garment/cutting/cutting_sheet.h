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

// The cutting sheet, headless: one cutting job of the workshop with its cut
// batch (`serial_boresh`, the number every later garment sheet picks), the
// product, workshop, date and pieces, and three kinds of lines: sizes cut,
// fabric used and the cutters. What the window shows is a cutting_screen;
// the save's checks, the writing and the search work on it.
namespace garment {

inline const QString cutting_log_text = QStringLiteral(" فرم ثبت اطلاعات واحد برشکاري سريال ");
// The delete's description ends with two blanks.
inline const QString cutting_delete_log_text = QStringLiteral(" فرم ثبت اطلاعات واحد برشکاري سريال  ");

namespace cutting_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString no_fabric = QStringLiteral(" ميزان پارچه مصرفي وارد نشده است . ");
inline const QString no_size = QStringLiteral(" تعداد سايز پارچه وارد نشده است . ");
inline const QString no_cutter = QStringLiteral(" نام برشکارها وارد نشده است . ");
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString too_many_digits =
    QStringLiteral(" حاصل ضرب تعداد در في از 12 رقم بيشتر شده است امکان ثبت وجود ندارد . ");
}  // namespace cutting_notice

// The grids' columns, in their order on the sheet.
namespace size_cells {
enum { size, quantity, count };
}
namespace cloth_cells {
enum { part_name, color, meter, fee, money, part, count };
}
namespace cutter_cells {
enum { person_name, samat, fee, person, count };
}

// The row of the cutting sheet in the garment sheet kit.
const sheet_kind& cutting_kind();

// The sheet as the window shows it: the boxes' texts and the grid rows
// (one text per column, as the cell_ enums above).
struct cutting_screen {
    QString serial;
    QString date;           // mdate, "    /  /  " when empty
    QString serial_boresh;  // the cut batch box
    QString part_text;      // the product box's text
    QString part_name;      // mpart: the product chosen
    QString part_code;      // mpart_code
    QString quantity;       // mquantity as typed or shown
    QString cargah;
    bool batel = false;
    std::vector<QStringList> sizes;
    std::vector<QStringList> cloth;
    std::vector<QStringList> cutters;
};

// The stored sheet, lines in radif order, with the product's name (only
// when exactly one part has its code), the fabrics' and cutters' names
// (empty for a code that names nothing; the code is kept). The quantity
// shows as "###,###"; cells show the stored values without grouping.
std::optional<cutting_screen> read_cutting_sheet(db::connection& conn, qint64 serial, int company);

// The fabric line's money: metres × rate, each its cell's numeric value
// (0 when empty), not rounded.
db::decimal fabric_money(const QString& meter, const QString& fee);
// The money cell's text for a fabric row.
QString fabric_money_text(const QStringList& row);

// The save's checks after the final lock, in their order: date, quantity,
// a fabric line, a size line, a cutter line, the product; then every
// figure must fit its column, a fabric line's metres × rate twelve digits.
std::optional<browse::refusal> check_cutting_sheet(const cutting_screen& s);

// Inside the caller's transaction: the header and the lines of `s` under
// `serial`, each line numbered by its grid position from 1 and carrying
// the batch number.
void write_cutting_sheet(db::connection& conn, const cutting_screen& s, qint64 serial, int company);

// The search tab's filters as typed; an empty text (or the empty date, an
// unticked box) leaves its filter out.
struct cutting_filters : sheet_filters {
    QString fabric;  // a fabric's code; `person` is a cutter's
};

// The sheets found, once each, in number order: serial, date,
// serial_boresh, cargah, quantity and the product's name as part_name; a
// sheet is listed only when it has lines of all three kinds and its product
// is a part of the company.
db::row_set search_cutting_sheets(db::connection& conn, const cutting_filters& f, int company);

// How the kit reads, checks and writes a cutting sheet.
screen_rules<cutting_screen> cutting_rules();

// The printed sheet's rows: the stored fabric lines of the sheet in radif
// order, with the fabric's name as part_name.
db::row_set printed_fabric(db::connection& conn, qint64 serial, int company);

}  // namespace garment
