#include "viewers/stock/stock_viewer_tables.h"

#include "schema/catalogue.h"
#include "schema/stock_book_routines.h"
#include "viewers/kit/page_tab.h"

using namespace db::types;

namespace viewers::stock {

void declare_stock_viewer_tables(schema::catalogue& cat) {
    using schema::table;
    const QString company = QStringLiteral("company");
    schema::declare_stock_book_tables(cat);
    // A viewer that finds no row for its company inserts one with the company
    // alone, so every column has a default.
    table settings(QStringLiteral("stock_setup"));
    settings.col(company, tinyint());
    // The review marks' captions (title_red, title_green) are the login's.
    for (const char* c : {"takmil1", "takmil2", "takmil3", "takmil4", "takmil5", "takmil6", "takmil7", "takmil8",
                          "dish_name", "dish_name2"})
        settings.req(QString::fromLatin1(c), varchar(20), QString());
    for (const char* c : {"dish", "projeh", "expire_date", "gharar", "dabir"})
        settings.req(QString::fromLatin1(c), tinyint(), 0);
    settings.req(QStringLiteral("center"), tinyint(), 1);
    cat.add(settings);
    cat.add(table(QStringLiteral("sale_setup")).col(company, tinyint()));
    // The save history (stock_sanad_save) is declared with the start-up's.
    declare_page_table(cat);
    // The link buttons ask whether an invoice or a production card exists.
    cat.add(table(QStringLiteral("sale_book"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(company, tinyint()));
    cat.add(table(QStringLiteral("tolid_generate")).col(QStringLiteral("serial"), bigint()).col(company, tinyint()));
}

}  // namespace viewers::stock
