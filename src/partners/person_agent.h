#pragma once

#include "partners/person_use.h"

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

namespace partners {

// Makes `agent` the sales agent of every listed partner of the family
// (codes trimmed), in one transaction so that a failure leaves every
// partner as it was; no action-log row and no change stamp. The number of
// partners changed.
int set_sale_agent(db::connection& conn, const person_family& family, const QStringList& codes, const QString& agent,
                   int company);

inline const QString agent_list_empty_notice = QStringLiteral(" اشخاص انتخاب نشده است ");
inline const QString agent_missing_notice = QStringLiteral(" نماينده فروش انتخاب نشده است ");
inline const QString agent_question =
    QStringLiteral(" نماينده فروش انتخاب شده بر روي کليه اطلاعات اشخاص انتخاب و ليست شده ثبت ميگردد ");
inline const QString agent_again = QStringLiteral(" مجددا ");
inline const QString agent_sure = QStringLiteral(" آيا شما مطمئن هستيد ؟ ");
inline const QString agent_set_notice = QStringLiteral(" ثبت شد ");

}  // namespace partners
