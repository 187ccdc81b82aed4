#include "viewers/sales/sales_viewer_tables.h"

#include "schema/catalogue.h"
#include "viewers/purchase/purchase_viewer_tables.h"
#include "viewers/sale_rules/sale_rule_tables.h"

using namespace db::types;

namespace viewers::sales {

void declare_sales_viewer_tables(schema::catalogue& cat) {
    using schema::table;
    const QString none;
    purchase::declare_purchase_viewer_tables(cat);
    sale_rules::declare_sale_rule_tables(cat);
    // A view that finds no row for its company inserts one with the company
    // alone: the captions the form was designed with, every optional line
    // column hidden, the company discount hidden, nothing locked.
    table settings(QStringLiteral("sale_setup"));
    settings.col(QStringLiteral("company"), tinyint());
    const std::pair<const char*, const char*> captions[] = {
        {"takmil1", "شماره بارنامه"},   {"takmil2", "شماره پخش "},     {"takmil3", "نام راننده"},
        {"takmil4", "شماره گمركي"},     {"takmil5", "تاريخ پخش"},      {"takmil6", "شماره خودرو"},
        {"takmil7", "شناسه قرارداد"},   {"takmil8", "تاريخ تسويه"},    {"takmil9", "نماينده فروش 1"},
        {"takmil10", "نماينده فروش 2"}, {"takmil20", "نماينده فروش 3"}, {"takmil22", "نماينده فروش 4"}};
    for (const auto& [column, caption] : captions)
        settings.req(QString::fromLatin1(column), varchar(20), QString::fromUtf8(caption));
    for (const char* c : {"dish", "center", "projeh", "expire_date", "gharar", "dabir", "dollar", "fee_edit_sale",
                          "takhfif_edit_sale", "factor_edit", "factor_tolid"})
        settings.req(QString::fromLatin1(c), tinyint(), 0);
    settings.req(QStringLiteral("takhfif_s"), int_(), 0);
    cat.add(settings);

    table heads(QStringLiteral("sale_book"));
    for (const char* c : {"person_sale2", "person_sale3", "person_sale4"})
        heads.col(QString::fromLatin1(c), varchar(10));
    heads.req(QStringLiteral("shoab"), varchar(10), none);
    // The two credit places are partner codes; where the partners' code
    // change or the document routine has declared them already, theirs stands.
    const schema::table* known = cat.find(QStringLiteral("sale_book"));
    for (const char* c : {"person_atabar", "person_sale_atabar"})
        if (!known || !known->find(QString::fromLatin1(c)))
            heads.req(QString::fromLatin1(c), varchar(10), none);
    for (const char* c : {"inp", "inty", "tasviyeh"})
        heads.req(QString::fromLatin1(c), varchar(20), none);
    for (const char* c : {"pish_par", "pos", "tayid"})
        heads.req(QString::fromLatin1(c), bigint(), 0);
    heads.req(QStringLiteral("tax_gharar"), varchar(50), none);
    cat.add(heads);
    cat.add(table(QStringLiteral("sale_book_radif"))
                .req(QStringLiteral("takhfif_s"), numeric(18, 2), 0)
                .req(QStringLiteral("amtiyaz"), numeric(15, 2), 0));
}

}  // namespace viewers::sales
