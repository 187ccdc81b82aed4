/*
 * Gives every action log the same six columns under the caller's table name, all nullable and
 * without defaults, and declares no key or index.
 */
#include "schema/action_log.h"

namespace schema {

table action_log_table(const QString& name) {
    using namespace db::types;
    return table(name)
        .col(QStringLiteral("datetime"), varchar(30))
        .col(QStringLiteral("serial"), int_())
        .col(QStringLiteral("name"), varchar(50))
        .col(QStringLiteral("amal"), varchar(20))
        .col(QStringLiteral("attach"), varchar(500))
        .col(QStringLiteral("company"), tinyint());
}

}  // namespace schema
