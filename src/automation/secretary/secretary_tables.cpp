#include "automation/secretary/secretary_tables.h"

#include "schema/catalogue.h"

namespace automation {

void declare_secretary_tables(schema::catalogue &tables) {
  using namespace db::types;
  // Other areas declare the columns they read or rewrite (partner,
  // project and centre codes) with the same types.
  tables.add(schema::table(QStringLiteral("monshi_rozaneh"))
                 .col(QStringLiteral("date"), char_(10))
                 .col(QStringLiteral("time"), varchar(5))
                 .col(QStringLiteral("company"), tinyint())
                 .col(QStringLiteral("attach"), varchar(200), QString())
                 .col(QStringLiteral("person"), varchar(10))
                 .col(QStringLiteral("person_name"), varchar(150), QString())
                 .col(QStringLiteral("no_sanad"), int_())
                 .col(QStringLiteral("result"), varchar(20), QString())
                 .col(QStringLiteral("date_next"), char_(10),
                      QStringLiteral("    /  /  "))
                 .col(QStringLiteral("projeh"), varchar(5), QString())
                 .col(QStringLiteral("center"), varchar(5))
                 // Every reading of the table is one company's days.
                 .idx(QStringLiteral("company_date"),
                      {QStringLiteral("company"), QStringLiteral("date")}));
  // The book shows the partner's mobile number. The day sheets join each
  // entry to its partner by code: without a key on it a server that has not
  // yet gathered its statistics scans all the company's partners per entry.
  tables.add(schema::table(QStringLiteral("file_person"))
                 .col(QStringLiteral("mobile"), varchar(20))
                 .idx(QStringLiteral("company_serial"),
                      {QStringLiteral("company"), QStringLiteral("serial")}));
}

} // namespace automation
