#pragma once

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
namespace stage_cells {
enum { part_name, quantity, fee, part, size, color, count };
}

struct stage_screen {
    QString serial;
    QString date;           // "    /  /  " when empty
    QString serial_boresh;  // the cut batch chosen or shown (m_serial_boresh)
    QString person;         // the worker's code
    QString person_name;    // the worker's name, empty when the code names none
    QString cargah, type, machine;
    QString kilo;  // as shown: "###,###", empty for 0
    QString attach;
    bool batel = false;
    std::vector<QStringList> lines;  // one text per stage_cells column
};

// The stored sheet, lines in radif order; a line's product name only when
// exactly one part of the company has its code.
std::optional<stage_screen> read_stage_sheet(db::connection& conn, const stage& st, qint64 serial, int company);

// The cut batches a stage offers: serial_boresh, date, part_name, cargah,
// once for each distinct combination, of the cutting sheets not void whose
// product is a part of the company; batch 0 never.
std::vector<QStringList> offered_batches(db::connection& conn, int company);
// The active products of the company, name and code, by name.
std::vector<QStringList> offered_products(db::connection& conn, int company);

// How the kit reads a stage sheet. Storing a stage sheet is not offered
// yet: its save refuses with stage_save_pending.
screen_rules<stage_screen> stage_rules(const stage& st);
inline const QString stage_save_pending = QStringLiteral(" ذخيره اين برگه هنوز امكان پذير نيست ");

}  // namespace garment
