/*
 * Builds and runs the reads of the two kinds of lookup list. For each kind one function builds the
 * statement with its parameters and a second runs that same statement, so a read sent together
 * with others cannot drift from the direct one.
 */
#include "base_data/list_routines.h"

#include "platform/db/connection.h"

namespace base_data {

db::sent_statement file_list_group_read(db::connection& conn, int code, int company) {
    const db::dialect& sql = conn.sql();
    return {QStringLiteral("SELECT explain, radif, number FROM list_group WHERE code = ? AND company = ? "
                           "ORDER BY ") +
                sql.code(QStringLiteral("radif")) + QStringLiteral(", ") + sql.code(QStringLiteral("explain")),
            {code, company}};
}

db::row_set file_list_group(db::connection& conn, int code, int company) {
    const db::sent_statement read = file_list_group_read(conn, code, company);
    return conn.query(read.sql, read.params);
}

// radif is an integer in list_desc and sorts as a number, 2 before 10; in list_group it is text,
// where "10" comes before "2".
db::sent_statement list_desc_read(db::connection& conn, int code, int company) {
    return {QStringLiteral("SELECT explain, radif FROM list_desc WHERE code = ? AND company = ? ORDER BY radif, ") +
                conn.sql().code(QStringLiteral("explain")),
            {code, company}};
}

db::row_set list_desc_sp(db::connection& conn, int code, int company) {
    const db::sent_statement read = list_desc_read(conn, code, company);
    return conn.query(read.sql, read.params);
}

}  // namespace base_data
