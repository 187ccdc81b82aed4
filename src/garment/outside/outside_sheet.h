#pragma once

#include "garment/sheet/sheet_filters.h"
#include "garment/sheet/screen_content.h"
#include "garment/sheet/sheet_lines.h"
#include "garment/sheet/sheet_record.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The outside piecework sheet, headless: garment work given out to a
// contractor outside the workshop. A sheet names the operation, the
// recipient, the workshop and optionally the cut batch, and lists lines of
// product, size and colour, each with its pieces and its fee per piece.
namespace garment {

namespace outside_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_operation = QStringLiteral(" نوع عمل وارد نشده است . ");
inline const QString no_recipient = QStringLiteral(" نام گيرنده وارد نشده است . ");
inline const QString no_lines = QStringLiteral(" ليست محصولات وارد نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString no_product = QStringLiteral(" محصول وارد نشده است . ");
inline const QString too_many_digits =
    QStringLiteral(" حاصل ضرب تعداد در في از 12 رقم بيشتر شده است امکان ثبت وجود ندارد . ");
}  // namespace outside_notice

// The lookup lists of operations and recipients.
constexpr int operations_list = 100;
constexpr int recipients_list = 101;

// The unit's row in the garment sheet kit.
const sheet_kind& outside_kind();

// The sheet as the window shows it.
struct outside_screen {
    QString serial;
    QString date;
    QString serial_boresh;  // the batch accepted (m_serial_boresh); empty or 0 for none
    QString no_amal, cargah, girandeh;
    QString attach;
    bool batel = false;
    std::vector<QStringList> lines;  // one text per product_cells column
};

// The stored sheet, its lines in the order they were saved; a line's product
// name only when exactly one part of the company has its code.
std::optional<outside_screen> read_outside_sheet(db::connection& conn, qint64 serial, int company);

// The save's checks after the final lock, in their order: date, operation,
// recipient, lines, then each line's quantity, product and twelve digits;
// then what every column can hold.
std::optional<browse::refusal> check_outside_sheet(const outside_screen& s);

// Inside the caller's transaction: one row per line under `serial`, radif
// 1, 2, 3 ... in grid order.
void write_outside_sheet(db::connection& conn, const outside_screen& s, qint64 serial, int company);

screen_rules<outside_screen> outside_rules();

// The search tab's fourteen filters as typed; an empty text leaves its
// filter out.
struct outside_filters : sheet_filters {
    QString girandeh, no_amal;
};
// The lines found in number and line order with the product's name as
// part_name; a line whose product is no part of the company is left out.
// Their totals are sums_of().
db::row_set search_outside(db::connection& conn, const outside_filters& f, int company);

// The printed sheet's lines: the stored lines in radif order, each with
// the product's name when exactly one part of the company has its code.
db::row_set printed_outside_lines(db::connection& conn, qint64 serial, int company);

}  // namespace garment
