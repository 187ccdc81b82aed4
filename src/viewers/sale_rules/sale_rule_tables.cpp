#include "viewers/sale_rules/sale_rule_tables.h"

#include "schema/catalogue.h"

using namespace db::types;

namespace viewers::sale_rules {

void declare_sale_rule_tables(schema::catalogue& cat) {
    using schema::table;
    // The sales program writes the rules; as it creates them the codes, the
    // bounds and the figures admit nulls. The part index is the usage
    // check's (part, company), which every look-up names.
    for (const char* name : {"sale_price", "sale_takhfif"}) {
        table t(QString::fromLatin1(name));
        t.col(QStringLiteral("company"), tinyint())
            .col(QStringLiteral("batel"), int_(), 0)
            .col(QStringLiteral("part"), varchar(20))
            .col(QStringLiteral("person"), varchar(10))
            .col(QStringLiteral("person_sale"), varchar(10))
            .col(QStringLiteral("quantity1"), numeric(15, 2))
            .col(QStringLiteral("quantity2"), numeric(15, 2))
            .col(QStringLiteral("date1"), char_(10))
            .col(QStringLiteral("date2"), char_(10))
            .col(QStringLiteral("fee"), numeric(15, 2))
            .col(QStringLiteral("date"), char_(10))
            .col(QStringLiteral("serial"), bigint())
            .idx(QStringLiteral("part"), {QStringLiteral("part"), QStringLiteral("company")});
        cat.add(t);
    }
    cat.add(table(QStringLiteral("sale_takhfif"))
                .col(QStringLiteral("darsad"), numeric(15, 2))
                .col(QStringLiteral("money1"), numeric(15, 2))
                .col(QStringLiteral("money2"), numeric(15, 2)));
    cat.add(table(QStringLiteral("stock_part"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .req(QStringLiteral("price"), bigint(), 0));
}

}  // namespace viewers::sale_rules
