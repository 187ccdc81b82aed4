#pragma once

#include "platform/db/row_set.h"
#include "production/costing/month_names.h"
#include "production/daily/line_sheet.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace production {

inline const QString contract_unknown = QStringLiteral(" شماره قرارداد ثبت نشده ميباشد . ");
inline const QString no_month = QStringLiteral(" ماه مشخص نشده است .... ثبت امكان پذير نيست ");
inline const QString program_log_text = QStringLiteral("تعريف برنامه توليد ");
inline const QString program_month_log_text = QStringLiteral("تعريف برنامه ماهيانه توليد ");

// The production programme (tolid_program): the orderer (`person`, its code;
// the screen also carries `person_name` and `no_person` for showing), the
// dates, the contract and the factory order, the notes and product lines.
const sheet_kind& program_sheet();
// The monthly programme (tolid_program_month): the month's name and notes,
// with the month's number worked out at saving.
const sheet_kind& program_month_sheet();

// An orderer of the company: full name (family, name, laghab joined by
// blanks, trimmed) and kind (1 natural person).
struct partner {
    QString serial, name;
    int no_person = 0;
};
std::optional<partner> find_partner(db::connection& conn, const QString& serial, int company);

// The company's final contracts: mozoh, person_name, date, number; by number.
db::row_set contract_list(db::connection& conn, int company);
// The company's parts that have a product formula: number, name, unit,
// tabag, band, active, active_product; by code.
db::row_set product_parts(db::connection& conn, int company);

// The list tabs: one row per programme; serial, date, person, attach,
// factory and person_name of the programmes whose orderer is a partner of
// the company, by number or by factory order (the daily sheet's programme
// cell); serial, month, attach of every monthly programme.
db::row_set program_list(db::connection& conn, int company, bool by_factory = false);
db::row_set program_month_list(db::connection& conn, int company);

}  // namespace production
