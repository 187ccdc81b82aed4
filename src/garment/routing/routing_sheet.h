#pragma once

#include "garment/sheet/sheet_filters.h"
#include "garment/sheet/screen_content.h"
#include "garment/sheet/sheet_record.h"
#include "platform/db/decimal.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The design unit's routing sheet, headless: one product's sewing
// operations, each line with its line number (the operation's code within
// the product's routing, by which the sewing and repair sheets name it),
// its text, the machine type, the normal and balanced line counts, the
// time and the rate. What the window shows is a routing_screen; the checks,
// the writing, the search and the print read it or the stored rows.
namespace garment {

inline const QString routing_log_text = QStringLiteral(" فرم ثبت اطلاعات ريز فرآيند دوخت سريال ");

namespace routing_notice {
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString no_lines = QStringLiteral(" رديف اسناد وارد نشده است . ");
inline const QString line_error = QStringLiteral("خطا در خط ");
inline const QString no_radif = QStringLiteral(" رديف وارد نشده است . ");
inline const QString repeated_radif = QStringLiteral(" رديف تكراري ميباشد . ");
}  // namespace routing_notice

// The lines grid's columns, in their order on the sheet.
namespace routing_cells {
enum { radif, dokht, machine, line1, line2, second, money, attach, count };
}

// The row of the routing sheet in the garment sheet kit.
const sheet_kind& routing_kind();

struct routing_screen {
    QString serial;
    QString date;       // "    /  /  " when empty
    QString part_text;  // the product box's text
    QString part_name;  // mpart
    QString part_code;  // mpart_code
    bool batel = false;
    std::vector<QStringList> lines;  // one text per routing_cells column
};

// The stored sheet, lines in line-number order (as numbers: 2 before 10),
// with the product's name only when exactly one part has its code.
std::optional<routing_screen> read_routing_sheet(db::connection& conn, qint64 serial, int company);

// The totals of the balanced line counts and of the times of `lines`.
struct routing_sums {
    db::decimal line2, second;
};
routing_sums sums_of(const std::vector<QStringList>& lines);

// A line's balanced count for its time and the multiplier box: time ÷
// multiplier rounded to three decimals with a half to the even digit. None
// (the count keeps its value) when the time is 0 or empty, and when the
// multiplier is 0 or empty, which would divide by nothing.
std::optional<QString> balanced_line(const QString& second, const QString& multiplier);

// The rate of a machine type: the trimmed number of the first entry of list
// 88 of the company whose trimmed text is the type; none when no entry has
// it, or when that entry has no number (the line keeps its rate).
std::optional<QString> machine_rate(db::connection& conn, const QString& machine, int company);

// The save's checks after the final lock, in their order: the product, a
// line at all, each line's number (the first line without one is named),
// a number repeated within the sheet (the repeating line is named), then
// every value must fit its column.
std::optional<browse::refusal> check_routing_sheet(const routing_screen& s);

// Inside the caller's transaction: one row per line under `serial`.
void write_routing_sheet(db::connection& conn, const routing_screen& s, qint64 serial, int company);

// How the kit reads, checks and writes a routing sheet.
screen_rules<routing_screen> routing_rules();

// The lines of sheet `serial` as a copy appends them to a grid, in
// line-number order; none when there is no such sheet.
std::vector<QStringList> copied_lines(db::connection& conn, qint64 serial, int company);

// The operation texts the picker offers: those of the stored sheet
// `serial`, ordered by text.
QStringList sheet_operations(db::connection& conn, qint64 serial, int company);

// The search tab's filters as typed; an empty text (an unticked box)
// leaves its filter out.
struct routing_filters : sheet_filters {
    QString dokht;    // contained in the operation text
    QString machine;  // the machine type
    QString line1, line2, second, money;  // equal to the stored value
};

// The lines found, in sheet order, of products that are parts of the
// company: serial, part_name, radif, dokht, machine, money, line2, second
// and amount (line2 × money, exact).
db::row_set search_routing(db::connection& conn, const routing_filters& f, int company);
// The totals the list tab shows under amount, second and line2.
struct routing_found_sums {
    db::decimal amount, second, line2;
};
routing_found_sums found_sums(const db::row_set& rows);

// A routing line as the sewing and repair sheets find it: by product and
// line number among the lines of sheets that are not void; when several
// sheets have it, the smallest sheet number's.
struct routing_line {
    qint64 serial = 0;
    QString dokht, machine;
    db::decimal line2, second, money;
};
std::optional<routing_line> find_routing_line(db::connection& conn, const QString& part, qint64 radif, int company);

// The printed sheet's rows: the stored lines of the sheet in line-number
// order, the line number as riz.
db::row_set printed_routing(db::connection& conn, qint64 serial, int company);

}  // namespace garment
