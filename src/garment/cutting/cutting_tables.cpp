#include "garment/cutting/cutting_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

namespace {

const QString company = QStringLiteral("company");
const QString serial = QStringLiteral("serial");

// A line table of the sheet: its number, company, position and batch.
table line_table(const char* name) {
    table t(QString::fromLatin1(name));
    t.col(serial, bigint())
        .col(company, tinyint())
        .col(QStringLiteral("radif"), bigint(), 0)
        .col(QStringLiteral("serial_boresh"), bigint(), 0)
        .idx(QStringLiteral("serial"), {serial});
    return t;
}

}  // namespace

void declare_cutting_tables(schema::catalogue& cat) {
    // The sheet number is unique per company by the save's numbering under
    // its write lock, not by a key: a delete renumbers the later sheets.
    cat.add(table(QStringLiteral("tolid_cloth_boresh"))
                .col(serial, bigint())
                .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                .col(company, tinyint())
                .col(QStringLiteral("serial_boresh"), bigint(), 0)
                .col(QStringLiteral("part"), cutting_columns::code())
                .col(QStringLiteral("quantity"), cutting_columns::quantity(), 0)
                .col(QStringLiteral("cargah"), cutting_columns::code(), QString())
                .col(QStringLiteral("batel"), int_(), 0)
                .col(QStringLiteral("final"), int_(), 0)
                .col(QStringLiteral("final_final"), int_(), 0)
                .col(QStringLiteral("fee"), numeric(15, 2), 0)
                .col(QStringLiteral("money"), numeric(12), 0)
                .col(QStringLiteral("minute"), bigint(), 0)
                .col(QStringLiteral("second"), bigint(), 0)
                .col(QStringLiteral("projeh"), varchar(5), QString())
                .col(QStringLiteral("riz"), varchar(20), QString())
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .col(QStringLiteral("part_mavad"), varchar(20), QString())
                .col(QStringLiteral("color"), varchar(20), QString())
                .col(QStringLiteral("size"), varchar(20), QString())
                .col(QStringLiteral("meter"), varchar(20), QString())
                .col(QStringLiteral("person1"), varchar(20))
                .col(QStringLiteral("person2"), varchar(20))
                .col(QStringLiteral("person3"), varchar(20))
                .idx(QStringLiteral("serial"), {serial})
                // A sheet's rows and the next number: the batch index would
                // otherwise serve them by reading the whole company.
                .idx(QStringLiteral("company_serial"), {company, serial})
                .idx(QStringLiteral("date"), {QStringLiteral("date")})
                // The reports' default dates, the company's first and last
                // sheet date, at their opening: one step each.
                .idx(QStringLiteral("company_date"), {company, QStringLiteral("date")})
                // The sewing save's cut quantity reads a batch's sheets of one product.
                .idx(QStringLiteral("batch"), {company, QStringLiteral("serial_boresh"), QStringLiteral("part")}));
    cat.add(line_table("tolid_cloth_boresh_size")
                .col(QStringLiteral("size"), cutting_columns::code())
                .col(QStringLiteral("quantity"), cutting_columns::quantity(), 0));
    cat.add(line_table("tolid_cloth_boresh_cloth")
                .col(QStringLiteral("part"), cutting_columns::code())
                .col(QStringLiteral("color"), cutting_columns::code(), QString())
                .col(QStringLiteral("meter"), cutting_columns::meter(), 0)
                .col(QStringLiteral("fee"), cutting_columns::fee(), 0)
                .col(QStringLiteral("money"), cutting_columns::money(), 0));
    cat.add(line_table("tolid_cloth_boresh_person")
                .col(QStringLiteral("person"), cutting_columns::code())
                .col(QStringLiteral("samat"), cutting_columns::code(), QString())
                .col(QStringLiteral("fee"), cutting_columns::fee(), 0));
    // Only active persons are offered as cutters.
    cat.add(table(QStringLiteral("person_person")).col(QStringLiteral("active"), int_(), 1));
}

}  // namespace garment
