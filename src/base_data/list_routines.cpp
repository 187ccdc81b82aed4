#include "base_data/list_routines.h"

#include "platform/db/connection.h"

namespace base_data {

db::row_set file_list_group(db::connection& conn, int code, int company) {
    const db::dialect& sql = conn.sql();
    return conn.query(QStringLiteral("SELECT explain, radif, number FROM list_group WHERE code = ? AND company = ? "
                                     "ORDER BY ") +
                          sql.code(QStringLiteral("radif")) + QStringLiteral(", ") +
                          sql.code(QStringLiteral("explain")),
                      {code, company});
}

db::row_set list_desc_sp(db::connection& conn, int code, int company) {
    return conn.query(QStringLiteral("SELECT explain, radif FROM list_desc WHERE code = ? AND company = ? ORDER BY "
                                     "radif, ") +
                          conn.sql().code(QStringLiteral("explain")),
                      {code, company});
}

}  // namespace base_data
