#include "production/costing/production_tables.h"

#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace production {

void declare_setup_tables(schema::catalogue& cat) {
    const QString company = QStringLiteral("company");
    // The company's production settings: one row per company, every column
    // with a default so that a row can be made from the company alone.
    table setup(QStringLiteral("tolid_setup"));
    setup.col(company, tinyint());
    for (const char* total : {"mavad", "amal", "sarbar", "astah", "sayer", "mali"})
        setup.req(QString::fromLatin1(total), numeric(15), 0);
    for (const char* stem : {"amal", "sarbar", "astah", "sayer", "mali"}) {
        setup.req(QString::fromLatin1(stem) + QStringLiteral("_name"), varchar(100), QString());
        setup.req(QString::fromLatin1(stem) + QStringLiteral("_number"), bigint(), 0);
    }
    setup.req(QStringLiteral("expense"), bigint(), 0)
        .req(QStringLiteral("mah"), varchar(20), QStringLiteral("فروردين"))
        .req(QStringLiteral("title_red"), varchar(20), QStringLiteral("کروانت"))
        .req(QStringLiteral("title_green"), varchar(20), QStringLiteral("مدير مالي"))
        .col(QStringLiteral("date_report"), tinyint(), 1)
        .col(QStringLiteral("control_date"), tinyint(), 0)
        .req(QStringLiteral("bom"), bigint(), 0);
    cat.add(setup);

    // Account finding: the level-4 accounts under each purpose; no key, an
    // account may stand under several purposes or twice under one.
    cat.add(table(QStringLiteral("hasab_finding"))
                .col(QStringLiteral("no_sanad"), int_(), 0)
                .col(QStringLiteral("moein"), varchar(20), QString())
                .col(company, int_(), 0)
                .idx(QStringLiteral("moein"), {QStringLiteral("moein")}));

    // The production expense codes the rebuild makes from account finding.
    cat.add(table(QStringLiteral("tolid_expense"))
                .col(QStringLiteral("serial"), int_())
                .col(company, tinyint())
                .col(QStringLiteral("name"), varchar(50))
                .col(QStringLiteral("moein"), varchar(20), QString())
                .col(QStringLiteral("taf"), varchar(10), QString())
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .idx(QStringLiteral("company_serial"), {company, QStringLiteral("serial")}));

    // The ledger the sibling accounting program keeps, as far as account
    // finding and the cost calculations read it.
    cat.add(table(QStringLiteral("hasab_hasab"))
                .col(company, tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .col(QStringLiteral("name"), varchar(201))
                .req(QStringLiteral("level_hasab"), tinyint(), 0)
                .req(QStringLiteral("debit"), bigint(), 0)
                .req(QStringLiteral("credit"), bigint(), 0));
    cat.add(table(QStringLiteral("hasab_sanad"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("date"), char_(10))
                .col(QStringLiteral("final"), char_(1))
                .col(company, tinyint()));
    cat.add(table(QStringLiteral("hasab_sanad_radif"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("number3"), varchar(4))
                .col(QStringLiteral("number4"), varchar(10))
                .col(QStringLiteral("debit"), bigint())
                .col(QStringLiteral("credit"), bigint())
                .col(QStringLiteral("center"), varchar(5))
                .col(QStringLiteral("projeh"), varchar(5))
                .col(company, tinyint()));
}

}  // namespace production
