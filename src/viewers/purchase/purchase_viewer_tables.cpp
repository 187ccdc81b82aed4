#include "viewers/purchase/purchase_viewer_tables.h"

#include "schema/catalogue.h"
#include "schema/sale_book_routines.h"
#include "schema/stock_book_routines.h"

using namespace db::types;

namespace viewers::purchase {

void declare_purchase_viewer_tables(schema::catalogue& cat) {
    using schema::table;
    const QString company = QStringLiteral("company");
    schema::declare_sale_book_tables(cat);
    schema::declare_stock_book_tables(cat);
    // A view that finds no row for its company inserts one with the company
    // alone, so every column has a default: the captions the form was
    // designed with, every optional line column hidden. The review marks'
    // captions (title_red, title_green) are the login's.
    table settings(QStringLiteral("kharid_setup"));
    settings.col(company, tinyint());
    const char* captions[6] = {"شماره بارنامه", "شماره پخش ", "نام راننده", "شماره گمركي", "تاريخ پخش", "شماره خودرو"};
    for (int i = 0; i < 6; ++i)
        settings.req(QStringLiteral("takmil") + QString::number(i + 1), varchar(20), QString::fromUtf8(captions[i]));
    for (const char* c : {"dish", "center", "projeh", "expire_date", "gharar", "dabir", "dollar"})
        settings.req(QString::fromLatin1(c), tinyint(), 0);
    cat.add(settings);
    cat.add(table(QStringLiteral("stock_setup"))
                .col(company, tinyint())
                .req(QStringLiteral("dish_name"), varchar(20), QString())
                .req(QStringLiteral("dish_name2"), varchar(20), QString()));
    // The partner's title, part of the names the routine joins.
    cat.add(table(QStringLiteral("file_person")).req(QStringLiteral("laghab"), varchar(20), QString()));
    // The totals ask which parts are subject to the value-added tax; packs
    // typed into a line become units by the part's pack factor.
    cat.add(table(QStringLiteral("stock_part"))
                .col(company, tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .req(QStringLiteral("arzesh"), tinyint(), 0)
                .req(QStringLiteral("zarib1"), numeric(10, 2), 0));
    // The voucher link looks for its tracking number.
    cat.add(table(QStringLiteral("hasab_sanad")).col(company, tinyint()).col(QStringLiteral("paygir"), bigint(), 0));
}

}  // namespace viewers::purchase
