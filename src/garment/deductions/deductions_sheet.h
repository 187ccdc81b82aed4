#pragma once

#include "garment/sheet/sheet_filters.h"
#include "garment/sheet/screen_content.h"
#include "garment/sheet/sheet_record.h"
#include "platform/db/row_set.h"

#include <QString>
#include <optional>

namespace db {
class connection;
}

// The deductions and additions sheet, headless: one amount for one worker
// on one date, of a type from the lookup list of deductions and additions,
// marked as an addition to or a deduction from the worker's piece wage.
// Each sheet is one row; the piece-wage report reads them.
namespace garment {

namespace deductions_notice {
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
inline const QString no_type = QStringLiteral(" نوع كسور وارد نشده است . ");
inline const QString no_amount = QStringLiteral(" مبلغ وارد نشده است . ");
inline const QString no_worker = QStringLiteral(" نام شخص وارد نشده است . ");
inline const QString bad_worker = QStringLiteral(" نام شخص صحيح وارد نشده است . ");
}  // namespace deductions_notice

// The lookup list of the kinds of deductions and additions.
constexpr int deductions_list = 92;

// The unit's row in the garment sheet kit.
const sheet_kind& deductions_kind();

// The sheet as the window shows it.
struct deductions_screen {
    QString serial;
    QString date;
    QString person_text;  // the worker box's text
    QString person;       // mperson: the chosen worker's code
    QString person_name;  // mperson_name
    QString menus;        // the type box's text
    QString money;        // the amount box's text, grouped or not
    bool adding = false;
    QString attach;
    bool batel = false;
};

// The stored sheet; the worker's name empty when the code names no worker
// of the company.
std::optional<deductions_screen> read_deductions_sheet(db::connection& conn, qint64 serial, int company);

// The amount as it is stored: grouping dropped, made whole (halves away
// from zero).
db::decimal stored_amount(const QString& typed);

// The save's checks after the final lock, in their order: date, type,
// amount, worker chosen, worker still named; then what the columns hold.
std::optional<browse::refusal> check_deductions_sheet(const deductions_screen& s);

// Inside the caller's transaction: the sheet's one row under `serial`.
void write_deductions_sheet(db::connection& conn, const deductions_screen& s, qint64 serial, int company);

screen_rules<deductions_screen> deductions_rules();

// The search tab's filters as typed; an empty text leaves its filter out.
struct deductions_filters : sheet_filters {
    QString menus;
};
// The sheets found in number order with the worker's name as person_name;
// a sheet whose worker is no worker of the company is left out.
db::row_set search_deductions(db::connection& conn, const deductions_filters& f, int company);
// The total of the sheets found, additions and deductions alike.
db::decimal found_deductions_total(const db::row_set& rows);

}  // namespace garment
