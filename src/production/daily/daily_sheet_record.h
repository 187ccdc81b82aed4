#pragma once

#include "platform/db/row_set.h"
#include "production/daily/line_sheet.h"

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

namespace production {

inline const QString daily_no_machine = QStringLiteral(" كد ماشين مشخص نشده است .... ثبت امكان پذير نيست ");
inline const QString daily_no_date = QStringLiteral(" تاريخ توليد مشخص نشده است .... ثبت امكان پذير نيست ");
inline const QString daily_no_rows = QStringLiteral(" اطلاعات توليد وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString daily_log_text = QStringLiteral("تعريف اطلاعات روزانه توليد ");

// The daily production sheet (tolid_gelvar_daily over tolid_daily_gelvar):
// date, production run, machine, shift and remarks; eighteen grid columns
// of production, waste, stoppage and reel balances. The screen also
// carries `machine_list` (the machine combo's text) and, for showing,
// `machine_name` and `machine_number`.
const sheet_kind& daily_sheet();

// The lookup lists of the stage and stoppage-reason cells.
constexpr int stage_list_code = 57;
constexpr int stoppage_list_code = 62;

// The company's machines for the machine combo: serial, name, number; by serial.
db::row_set daily_machines(db::connection& conn, int company);
// The programmes offered in the programme cell, one per programme whose
// orderer is a partner of the company: serial, date, person, attach,
// factory, person_name; by factory order.
db::row_set daily_programmes(db::connection& conn, int company);
// The list tab: serial, date, tolid, machine, shift of every sheet; by number.
db::row_set daily_sheet_list(db::connection& conn, int company);
// The texts of the stage (57) or stoppage-reason (62) cells: the stages
// trimmed in entry order, the reasons as the list returns them.
QStringList daily_value_list(db::connection& conn, int code, int company);

}  // namespace production
