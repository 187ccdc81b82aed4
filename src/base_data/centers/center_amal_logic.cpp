/*
 * Runs one tab's query for a centre by passing it to the shared activity query with "center" as
 * the subject.
 */
#include "base_data/centers/center_amal_logic.h"

namespace centers {

amal_result query_tab(db::connection& conn, amal_tab tab, const QString& code, const QString& from,
                      const QString& to, int company) {
    return activity::query_subject_tab(conn, tab, QStringLiteral("center"), code, from, to, company);
}

}  // namespace centers
