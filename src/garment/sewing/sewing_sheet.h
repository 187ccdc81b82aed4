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

// The sewing and repair sheets, headless: one worker's operations on one
// product, optionally of one cut batch, each line naming an operation of the
// product's routing by its line number. The two units are two rows of one
// sheet: the sewing sheet prices its lines from the routing and checks them
// against the pieces cut in the batch; the repair sheet takes the rate typed.
namespace garment {

enum class sewing_unit { sewing, repair };

namespace sewing_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_worker = QStringLiteral(" نام دوزنده وارد نشده است . ");
inline const QString bad_worker = QStringLiteral(" نام دوزنده صحيح وارد نشده است . ");
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString no_lines = QStringLiteral(" ليست ريز فرآيند وارد نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString over_cut_new = QStringLiteral(" تعداد خط دوختي وارد شده بيش از تعداد برش شده ميباشد . ");
inline const QString over_cut_changed = QStringLiteral("خط دوختي وارد شده بيش از تعداد برش شده ميباشد . ");
inline const QString excess = QStringLiteral(" تعداد ");
inline const QString no_operation = QStringLiteral(" نام شرح دوختي وارد نشده است . ");
inline const QString too_many_digits =
    QStringLiteral(" حاصل ضرب تعداد در في از 12 رقم بيشتر شده است امکان ثبت وجود ندارد . ");
}  // namespace sewing_notice

// The line grid's columns, in their order on the sewing sheet; the repair
// sheet shows no time and writes it 0.
namespace line_cells {
enum { radif, dokht, quantity, fee, second, size, color, count };
}

// The unit's row in the garment sheet kit and its sheet table.
const sheet_kind& sewing_kind(sewing_unit unit);
const QString& sewing_table(sewing_unit unit);

// The sheet as the window shows it.
struct sewing_screen {
    QString serial;
    bool new_sheet = false;  // the new-sheet flag: its own rows are not yet stored
    QString date;
    QString part_text;  // the product box's text
    QString part_name;  // mpart
    QString part_code;  // mpart_code
    QString serial_boresh;  // the cut batch box
    QString person_text;    // the worker box's text
    QString person;         // mperson
    QString person_name;    // mperson_name
    QString cargah;
    QString attach;
    bool batel = false;
    std::vector<QStringList> lines;  // one text per line_cells column
};

// The stored sheet, lines in text order of riz ("10" before "2"), each
// with its operation text from the product's routing (empty when the line
// is gone), the worker's name and the product's name (only when exactly
// one part has its code).
std::optional<sewing_screen> read_sewing_sheet(db::connection& conn, sewing_unit unit, qint64 serial, int company);

// A line as it is written: whole quantity, rate, money and time.
struct priced_line {
    db::decimal quantity, fee, money;
    qint64 second = 0;
};
// Sewing: the rate is the routing line's rate × its balanced count (0
// without a routing line), the money the whole quantity × that, a half
// going to the even neighbour. Repair: the typed rate at its column's two
// places, the money that rate × the whole quantity, rounded the same way.
priced_line price_line(db::connection& conn, sewing_unit unit, const QString& part, const QStringList& line, int company);

// The pieces cut of the product in the batch, void cutting sheets included.
db::decimal cut_quantity(db::connection& conn, qint64 batch, const QString& part, int company);
// The pieces already sewn of the operation in the batch, void sheets
// included; `own` (0: none) is the sheet whose stored rows are left out.
db::decimal sewn_quantity(db::connection& conn, qint64 batch, const QString& part, const QString& riz, qint64 own,
                          int company);

// The save's checks after the final lock, in their order: date, worker,
// product, lines, each line's quantity, what every column can hold; on the
// sewing sheet the batch's pieces cut against those sewn (the screen's
// lines of one operation added together), then each line's operation text;
// on both the amount written must keep within twelve digits.
std::optional<browse::refusal> check_sewing_sheet(db::connection& conn, sewing_unit unit, const sewing_screen& s,
                                                  int company);

// Inside the caller's transaction: one row per line under `serial`.
void write_sewing_sheet(db::connection& conn, sewing_unit unit, const sewing_screen& s, qint64 serial, int company);

// The search tab's filters as typed; an empty text leaves its filter out.
struct sewing_filters : sheet_filters {
    QString riz;  // the operation's line number
};

// The lines found in number order, each with person_name and part_name;
// lines whose worker or product is not of the company are left out.
db::row_set search_sewing_sheets(db::connection& conn, sewing_unit unit, const sewing_filters& f, int company);

// How the kit reads, checks and writes a sheet of the unit; the check
// reads the batch's stored pieces on `conn`.
screen_rules<sewing_screen> sewing_rules(db::connection& conn, sewing_unit unit);

// The printed sewing sheet's rows: the stored lines in text order of riz,
// each with its operation text as dokht.
db::row_set printed_sewing(db::connection& conn, qint64 serial, int company);

}  // namespace garment
