#pragma once

#include "schema/catalogue.h"

// The few columns of the part, partner, store, centre and project cards that
// the store-document routine joins in by their codes, for fixtures that do
// not declare those areas whole.
namespace test_support {

// The stores' codes and names.
inline void declare_store_name_table(schema::catalogue& c) {
    using namespace db::types;
    c.add(schema::table(QStringLiteral("stock_stock"))
              .col(QStringLiteral("serial"), varchar(5))
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("company"), tinyint()));
}

// The projects' and centres' codes and names.
inline void declare_project_centre_name_tables(schema::catalogue& c) {
    using namespace db::types;
    for (const char* t : {"projeh", "center"})
        c.add(schema::table(QString::fromLatin1(t))
                  .col(QString::fromLatin1(t) + QStringLiteral("_code"), varchar(5))
                  .col(QString::fromLatin1(t) + QStringLiteral("_name"), varchar(30))
                  .col(QStringLiteral("company"), tinyint()));
}

inline void declare_name_tables(schema::catalogue& c) {
    using namespace db::types;
    c.add(schema::table(QStringLiteral("stock_part"))
              .col(QStringLiteral("number"), varchar(20))
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("company"), tinyint())
              .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
    c.add(schema::table(QStringLiteral("file_person"))
              .col(QStringLiteral("serial"), varchar(10))
              .col(QStringLiteral("name"), varchar(20))
              .col(QStringLiteral("family"), varchar(100))
              .col(QStringLiteral("no_person"), int_())
              .req(QStringLiteral("laghab"), varchar(20), QString())
              .col(QStringLiteral("company"), tinyint()));
    declare_store_name_table(c);
    declare_project_centre_name_tables(c);
}

// The contracts as the cartable's request sheets list them.
inline void declare_contract_table(schema::catalogue& c) {
    using namespace db::types;
    c.add(schema::table(QStringLiteral("gharar_sanad"))
              .col(QStringLiteral("number"), varchar(20))
              .col(QStringLiteral("date"), varchar(10))
              .col(QStringLiteral("person"), varchar(10))
              .col(QStringLiteral("mozoh"), varchar(40))
              .col(QStringLiteral("final"), varchar(1))
              .col(QStringLiteral("company"), tinyint()));
}

}  // namespace test_support
