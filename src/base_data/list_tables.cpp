#include "base_data/list_tables.h"

#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace base_data {

void declare_base_data_tables(schema::catalogue& cat) {
    // One row per entry; an editor owns all rows of its code and company and
    // rewrites them together, so no entry has a key of its own.
    cat.add(table(QStringLiteral("list_group"))
                .col(QStringLiteral("code"), int_())
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("radif"), varchar(5))
                .req(QStringLiteral("explain"), varchar(100), QString())
                .req(QStringLiteral("number"), varchar(10), QString())
                .idx(QStringLiteral("code_company"), {QStringLiteral("code"), QStringLiteral("company")}));
    // Its codes are a numbering of their own, unrelated to list_group's.
    cat.add(table(QStringLiteral("list_desc"))
                .col(QStringLiteral("code"), int_())
                .col(QStringLiteral("explain"), varchar(100))
                .col(QStringLiteral("company"), int_())
                .col(QStringLiteral("radif"), int_())
                .idx(QStringLiteral("code"), {QStringLiteral("code")}));
}

}  // namespace base_data
