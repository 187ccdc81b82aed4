#pragma once

#include "garment/sheet/sheet_filters.h"
#include "garment/sheet/sheet_lines.h"
#include "garment/sheet/screen_content.h"
#include "garment/stage/stage_tables.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// A finishing stage sheet, headless: the pieces of products that one
// responsible worker handled, with the date, the cut batch they come from,
// the workshop, the stage's type of work and machine, the dye amount on the
// dyeing sheet, remarks and the void flag.
namespace garment {

// The line grid's columns, in their order on the sheet.
namespace stage_cells = product_cells;

struct stage_screen {
    QString serial;
    QString date;           // "    /  /  " when empty
    QString serial_boresh;  // the cut batch chosen or shown (m_serial_boresh)
    QString person;         // the worker's code
    QString person_name;    // the worker's name, empty when the code names none
    QString person_text;    // the worker box's text as shown
    QString cargah, type, machine;
    QString kilo;  // as shown: "###,###", empty for 0
    QString attach;
    bool batel = false;
    std::vector<QStringList> lines;  // one text per stage_cells column
};

// The stored sheet, lines in radif order; a line's product name only when
// exactly one part of the company has its code.
std::optional<stage_screen> read_stage_sheet(db::connection& conn, const stage& st, qint64 serial, int company);

namespace stage_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_lines = QStringLiteral(" رديفهاي محصول وارد نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString too_many_digits =
    QStringLiteral(" حاصل ضرب تعداد در في از 12 رقم بيشتر شده است امکان ثبت وجود ندارد . ");
}  // namespace stage_notice



// The save's checks after the final lock, in their order: date, worker,
// lines, then each line's quantity, product and digits; then what every
// column can hold.
std::optional<browse::refusal> check_stage_sheet(const stage& st, const stage_screen& s);
// Inside the caller's transaction: one row per line under `serial`,
// `radif` 1, 2, 3 in grid order.
void write_stage_sheet(db::connection& conn, const stage& st, const stage_screen& s, qint64 serial, int company);

// How the kit reads, checks and writes a stage sheet.
screen_rules<stage_screen> stage_rules(const stage& st);

// The search tab's filters as typed; an empty text leaves its filter out.
struct stage_filters : sheet_filters {
    QString type, machine;
};
// The lines found in number order, with person_name and part_name; lines
// whose worker or product is not of the company are left out; their totals
// are sums_of().
db::row_set search_stage_sheets(db::connection& conn, const stage& st, const stage_filters& f, int company);

// The printed sheet's rows: the stored lines in radif order, each with the
// product's name when exactly one part of the company has its code.
db::row_set printed_stage_lines(db::connection& conn, const stage& st, qint64 serial, int company);

}  // namespace garment
