/*
 * Sets person_sale with one UPDATE per code and adds up the affected rows.
 */
#include "partners/person_agent.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace partners {

int set_sale_agent(db::connection& conn, const person_family& family, const QStringList& codes, const QString& agent,
                   int company) {
    db::transaction tx(conn);
    int changed = 0;
    // A code that matches no row adds 0 and stops nothing; one listed twice is updated, and may be
    // counted, twice.
    for (const QString& code : codes)
        changed += conn.exec(QStringLiteral("UPDATE file_person SET person_sale = ? WHERE no_person = ? AND company = ? "
                                            "AND serial = ?"),
                             {agent.trimmed(), family.no_person, company, code.trimmed()});
    tx.commit();
    return changed;
}

}  // namespace partners
