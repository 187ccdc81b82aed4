#include "viewers/cash/cash_tables.h"

#include "platform/text/persian_date.h"
#include "schema/action_log.h"
#include "schema/catalogue.h"
#include "schema/listing_tables.h"
#include "viewers/kit/page_tab.h"

using namespace db::types;

namespace viewers::cash {

void declare_cash_tables(schema::catalogue& cat) {
    using schema::table;
    auto name = [](const char* n) { return QString::fromLatin1(n); };
    const QString empty_date = calendar::empty_date;
    // serial, no_sanad, date, person, the amounts in the company's money,
    // babat, center, projeh, bank, radif, final, `no`, company and the cheque
    // dates and state are declared with the family's list routine, the
    // transferee `person_trans` with the partners' code change.
    schema::declare_listing_tables(cat);
    table doc(QStringLiteral("nagad_sanad"));
    for (const char* c : {"forosh", "kharid", "sorat_bank", "fish"})
        doc.col(name(c), varchar(10), QString());
    for (const char* c : {"no_dabir", "no_dollar", "shoab_hasab", "number_hasab", "check_hasab", "gharar",
                          "number_check", "hasab_finding", "hasab_finding_vaghozar"})
        doc.col(name(c), varchar(20), QString());
    for (const char* c : {"dabir", "dollar_change", "m_ghast", "Q_ghast", "hasab", "vosol_hasab", "serial_res", "barg",
                          "pos"})
        doc.col(name(c), bigint(), 0);
    for (const char* c : {"out_of_city", "batel", "vosol", "hamel", "final_final"})
        doc.col(name(c), int_(), 0);
    for (const char* c : {"dollar_pay", "dollar_res"})
        doc.req(name(c), money(), 0);
    for (const char* c : {"control_red", "control_green"})
        doc.req(name(c), int_(), 0);
    for (const char* c : {"tahvil", "daftar"})
        doc.req(name(c), bigint(), 0);
    doc.col(QStringLiteral("attach"), varchar(1000), QString())
        .col(QStringLiteral("situation_date"), char_(10), empty_date)
        .col(QStringLiteral("sorat"), varchar(50), QString())
        .col(QStringLiteral("zamen"), varchar(50), QString())
        .col(QStringLiteral("babat_trans"), varchar(100), QString())
        .col(QStringLiteral("ras"), numeric(15, 2), 0);
    // The partner index (person, company) is the partner use check's. A
    // document is read by its company, kind and number.
    for (const char* c : {"serial", "date", "no_sanad"})
        doc.idx(name(c), {name(c)});
    doc.idx(QStringLiteral("company_kind_serial"),
            {QStringLiteral("company"), QStringLiteral("no_sanad"), QStringLiteral("serial")});
    cat.add(doc);

    schema::declare_cash_factor_table(cat);

    // The state history of received cheques (no kind column: every row is
    // of a kind-3 document).
    table history(QStringLiteral("nagad_sanad_situation"));
    history.col(QStringLiteral("company"), int_())
        .col(QStringLiteral("serial"), bigint())
        .req(QStringLiteral("check_hasab"), varchar(20), QString())
        .req(QStringLiteral("radif"), bigint(), 0)
        .col(QStringLiteral("situation_code"), int_(), 0)
        .col(QStringLiteral("situation_name"), varchar(20), QString())
        .col(QStringLiteral("date"), char_(10), empty_date)
        .col(QStringLiteral("bank"), int_(), 0)
        .col(QStringLiteral("hasab"), bigint(), 0)
        .col(QStringLiteral("sorat_bank"), varchar(20), QString())
        .col(QStringLiteral("active"), int_(), 0)
        .req(QStringLiteral("person_trans"), varchar(20), QString())
        .req(QStringLiteral("babat_trans"), varchar(100), QString())
        .idx(QStringLiteral("serial"), {QStringLiteral("serial")});
    cat.add(history);

    // The captions of the review marks are declared with the login's other
    // area settings; the first document number of each kind defaults to 1.
    table setup(QStringLiteral("nagad_setup"));
    for (const char* c : {"res_nagad", "pay_nagad", "res_check", "pay_check"})
        setup.col(name(c), bigint(), 1);
    for (const char* c : {"auto_final", "auto_hasab", "control_date", "control_pos", "control_check_in",
                          "control_check", "control_person_factor"})
        setup.col(name(c), tinyint(), 0);
    setup.req(QStringLiteral("control_green"), int_(), 0);
    cat.add(setup);

    // The ledger accounts of a bank's vouchers and its first sheet numbers;
    // the list routine names each cheque's account by a look-up per cheque.
    table bank(QStringLiteral("nagad_bank"));
    bank.idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")});
    for (const char* c : {"moein_bank", "taf_bank"})
        bank.col(name(c), varchar(20));
    for (const char* c : {"res_nagad", "pay_nagad", "res_check", "pay_check"})
        bank.col(name(c), bigint(), 1);
    cat.add(bank);

    declare_page_table(cat);

    // The cash program's log, where a change of a paid cheque's marks by
    // this program is recorded too.
    cat.add(schema::action_log_table(QStringLiteral("nagad_carbar_control")));
}

}  // namespace viewers::cash
