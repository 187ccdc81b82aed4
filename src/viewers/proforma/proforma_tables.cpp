#include "viewers/proforma/proforma_tables.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "schema/catalogue.h"
#include "schema/sale_book_routines.h"
#include "viewers/kit/page_tab.h"
#include "viewers/sale_rules/sale_rule_tables.h"

using namespace db::types;

namespace viewers::proforma {

void declare_proforma_tables(schema::catalogue& cat) {
    using schema::table;
    const QString company = QStringLiteral("company");
    schema::declare_sale_book_tables(cat);
    declare_page_table(cat);

    // One row per company; a view that finds none inserts one with the
    // company alone, so every column has a default: every optional line
    // column hidden, nothing locked, the ten captions empty.
    table settings(QStringLiteral("sale_setup"));
    settings.col(company, tinyint());
    settings.req(QStringLiteral("takhfif_s"), int_(), 0);
    for (const char* c : {"fee_edit_pish", "takhfif_edit_pish", "fee_edit_request", "takhfif_edit_request",
                          "expire_date", "dollar", "gharar", "center", "projeh", "dish", "dabir"})
        settings.req(QString::fromLatin1(c), tinyint(), 0);
    settings.req(QStringLiteral("title_red"), varchar(20), QStringLiteral("کروانت"))
        .req(QStringLiteral("title_green"), varchar(20), QStringLiteral("مدير مالي"));
    // The captions of the pro-forma's supplementary fields and agents; rows
    // older than them get the captions the form was designed with.
    const char* captions[10][2] = {{"takmil11", "نحوه پرداخت"},   {"takmil21", "زمان تحويل"},
                                   {"takmil31", "محل تحويل"},     {"takmil41", "تاريخ اعتبار"},
                                   {"takmil51", "تاريخ حمل"},     {"takmil61", "قيمت پايه"},
                                   {"takmil71", "نماينده فروش 1"}, {"takmil81", "نماينده فروش 2"},
                                   {"takmil91", "نماينده فروش 3"}, {"takmil101", "نماينده فروش 4"}};
    for (const auto& [column, caption] : captions) {
        const QString name = QString::fromLatin1(column);
        const QString text = QString::fromUtf8(caption);
        settings.req(name, varchar(20), QString()).fill_in([name, text](db::connection& conn) {
            conn.exec(QStringLiteral("UPDATE sale_setup SET ") + db::identifier(name) + QStringLiteral(" = ?"), {text});
        });
    }
    cat.add(settings);

    // At most one row per pro-forma.
    cat.add(table(QStringLiteral("sale_pish_add"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("no_pish"), varchar(50), QString())
                .col(QStringLiteral("date_pish"), varchar(100), QString())
                .col(QStringLiteral("place_pish"), varchar(100), QString())
                .col(QStringLiteral("atabar_pish"), varchar(100), QString())
                .col(QStringLiteral("money_pish"), bigint(), 0)
                .col(QStringLiteral("haml_pish"), char_(10), calendar::empty_date)
                .col(company, tinyint())
                .idx(QStringLiteral("company_serial"), {company, QStringLiteral("serial")}));
    // The customers' purchase requests: a head and its lines, as the other
    // areas that read them declare their columns. The part names (the
    // stock area's) are read beside the lines.
    table requests(QStringLiteral("sale_request"));
    requests.col(QStringLiteral("serial"), int_())
        .col(QStringLiteral("date"), char_(10))
        .col(QStringLiteral("person"), varchar(10))
        .col(QStringLiteral("person_sale"), varchar(10))
        .col(QStringLiteral("attach"), varchar(1000))
        .col(QStringLiteral("tayid"), tinyint(), 0)
        .col(QStringLiteral("batel"), tinyint())
        .col(QStringLiteral("control_red"), int_(), 0)
        .col(QStringLiteral("control_green"), int_(), 0)
        .col(QStringLiteral("factor"), bigint(), 0)
        .col(QStringLiteral("final"), tinyint())
        .col(company, tinyint());
    for (const char* c : {"tasvihe1", "tasvihe2", "tasvihe3"})
        requests.col(QString::fromLatin1(c), varchar(100), QString());
    cat.add(requests.idx(QStringLiteral("company_serial"), {company, QStringLiteral("serial")}));
    table request_lines(QStringLiteral("sale_request_radif"));
    request_lines.col(QStringLiteral("serial"), int_())
        .col(QStringLiteral("radif"), int_())
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("carton"), bigint(), 0)
        .col(QStringLiteral("center"), varchar(5))
        .col(QStringLiteral("projeh"), varchar(5), QString())
        .col(QStringLiteral("gharar"), varchar(20), QString())
        .col(QStringLiteral("description"), varchar(100), QString())
        .col(company, tinyint());
    request_lines.col(QStringLiteral("quantity"), numeric(15, 2));
    for (const char* c : {"fee", "amount", "takhfif_s", "takhfif"})
        request_lines.col(QString::fromLatin1(c), numeric(15, 2), 0);
    cat.add(request_lines.idx(QStringLiteral("company_serial"), {company, QStringLiteral("serial")}));
    // The totals ask which parts are subject to the value-added tax, the
    // line grid how many units a carton holds; the rules give prices and
    // company discounts.
    cat.add(table(QStringLiteral("stock_part"))
                .col(company, tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .req(QStringLiteral("arzesh"), tinyint(), 0)
                .req(QStringLiteral("zarib1"), numeric(10, 2), 0));
    sale_rules::declare_sale_rule_tables(cat);
    // The partner's title and kind, read beside the names.
    cat.add(table(QStringLiteral("file_person"))
                .req(QStringLiteral("laghab"), varchar(20), QString())
                .col(QStringLiteral("no_person"), int_()));
}

}  // namespace viewers::proforma
