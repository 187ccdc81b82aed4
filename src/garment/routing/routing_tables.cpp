#include "garment/routing/routing_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

void declare_routing_tables(schema::catalogue& cat) {
    // No key: a sheet is the rows of one company and serial, and a delete
    // renumbers the later sheets; the save keeps the numbers unique under
    // its write lock.
    cat.add(table(QStringLiteral("tolid_cloth_dokht_riz"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                .col(QStringLiteral("part"), routing_columns::part())
                .col(QStringLiteral("radif"), routing_columns::radif(), 0)
                .col(QStringLiteral("dokht"), routing_columns::dokht(), QString())
                .col(QStringLiteral("machine"), routing_columns::machine(), QString())
                .col(QStringLiteral("line1"), routing_columns::line1(), 0)
                .col(QStringLiteral("line2"), routing_columns::figure(), 0)
                .col(QStringLiteral("second"), routing_columns::figure(), 0)
                .col(QStringLiteral("money"), routing_columns::figure(), 0)
                .col(QStringLiteral("attach"), routing_columns::attach(), QString())
                .col(QStringLiteral("khat"), varchar(20), QString())
                .col(QStringLiteral("batel"), int_(), 0)
                .col(QStringLiteral("final"), int_(), 0)
                .col(QStringLiteral("final_final"), int_(), 0)
                .col(QStringLiteral("company"), int_())
                .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
                // A sheet's rows and the next number: the line index would
                // otherwise serve them by reading the whole company.
                .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")})
                // Each sewing line's rate reads its product's routing line.
                .idx(QStringLiteral("part_line"), {QStringLiteral("company"), QStringLiteral("part"), QStringLiteral("radif")}));
}

}  // namespace garment
