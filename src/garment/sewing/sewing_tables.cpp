#include "garment/sewing/sewing_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

void declare_sewing_tables(schema::catalogue& cat) {
    const QString company = QStringLiteral("company");
    const QString serial = QStringLiteral("serial");
    for (const char* name : {"tolid_cloth_dokht", "tolid_cloth_tamir"})
        // The sheet number is unique per company by the save's numbering, not
        // by a key: a delete renumbers the later sheets.
        cat.add(table(QString::fromLatin1(name))
                    .col(serial, bigint())
                    .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                    .col(company, tinyint())
                    .col(QStringLiteral("attach"), sewing_columns::attach(), QString())
                    .col(QStringLiteral("part"), sewing_columns::code())
                    .col(QStringLiteral("person"), sewing_columns::code())
                    .col(QStringLiteral("riz"), sewing_columns::code())
                    .col(QStringLiteral("projeh"), varchar(5), QString())
                    .col(QStringLiteral("cargah"), sewing_columns::code(), QString())
                    .col(QStringLiteral("quantity"), sewing_columns::quantity(), 0)
                    .col(QStringLiteral("fee"), sewing_columns::fee(), 0)
                    .col(QStringLiteral("money"), sewing_columns::money(), 0)
                    .col(QStringLiteral("batel"), int_(), 0)
                    .col(QStringLiteral("color"), sewing_columns::code(), QString())
                    .col(QStringLiteral("size"), sewing_columns::code(), QString())
                    .col(QStringLiteral("minute"), bigint(), 0)
                    .col(QStringLiteral("second"), bigint(), 0)
                    .col(QStringLiteral("final"), int_(), 0)
                    .col(QStringLiteral("final_final"), int_(), 0)
                    .col(QStringLiteral("serial_boresh"), bigint(), 0)
                    .idx(QStringLiteral("serial"), {serial})
                    // A sheet's rows, and the save's next number (the largest
                    // of the company): without it both read every row of the
                    // company through the batch index below.
                    .idx(QStringLiteral("company_serial"), {company, serial})
                    .idx(QStringLiteral("date"), {QStringLiteral("date")})
                    // The reports' default dates, the company's first and
                    // last sheet date, at their opening: one step each.
                    .idx(QStringLiteral("company_date"), {company, QStringLiteral("date")})
                    // The save's sewn sum per operation reads the rows of one
                    // batch, product and operation, leaving out its own sheet:
                    // the index holds what it sums, so a batch of many sheets
                    // is summed without reading the rows themselves. The batch
                    // reports read its prefix.
                    .idx(QStringLiteral("batch_operation"),
                         {company, QStringLiteral("serial_boresh"), QStringLiteral("part"), QStringLiteral("riz"), serial,
                          QStringLiteral("quantity")}));
}

}  // namespace garment
