#include "garment/accessories/accessories_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

void declare_accessories_tables(schema::catalogue& cat) {
    const QString company = QStringLiteral("company");
    const QString serial = QStringLiteral("serial");
    using namespace accessories_columns;
    // The sheet number is unique per company by the save's numbering, not by
    // a key: a delete renumbers the later sheets.
    cat.add(table(QStringLiteral("tolid_cloth_malzom"))
                .col(serial, bigint())
                .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                .col(company, tinyint())
                .col(QStringLiteral("attach"), attach(), QString())
                .col(QStringLiteral("part"), code())
                .col(QStringLiteral("person"), code())
                .col(QStringLiteral("color"), code())
                .col(QStringLiteral("size"), code())
                .col(QStringLiteral("cargah"), code(), QString())
                .col(QStringLiteral("quantity"), quantity(), 0)
                .col(QStringLiteral("fee"), fee(), 0)
                .col(QStringLiteral("money"), money(), 0)
                .col(QStringLiteral("batel"), int_(), 0)
                .col(QStringLiteral("malzom"), code(), QString())
                .col(QStringLiteral("minute"), bigint(), 0)
                .col(QStringLiteral("second"), bigint(), 0)
                .col(QStringLiteral("final"), int_(), 0)
                .col(QStringLiteral("final_final"), int_(), 0)
                .col(QStringLiteral("radif"), int_(), 0)
                .col(QStringLiteral("serial_boresh"), bigint(), 0)
                .idx(QStringLiteral("serial"), {serial})
                // A sheet's rows and the next number: the batch index would
                // otherwise serve them by reading the whole company.
                .idx(QStringLiteral("company_serial"), {company, serial})
                .idx(QStringLiteral("date"), {QStringLiteral("date")})
                // The report's default dates at its opening: one step each.
                .idx(QStringLiteral("company_date"), {company, QStringLiteral("date")})
                // The consumption and cost reports read a batch's rows.
                .idx(QStringLiteral("batch"), {company, QStringLiteral("serial_boresh"), QStringLiteral("part")}));
}

}  // namespace garment
