#include "garment/deductions/deductions_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

void declare_deductions_tables(schema::catalogue& cat) {
    const QString serial = QStringLiteral("serial");
    using namespace deductions_columns;
    // The sheet number is unique per company by the save's numbering, not by
    // a key: a delete renumbers the later sheets.
    cat.add(table(QStringLiteral("tolid_cloth_menus"))
                .col(serial, bigint())
                .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("person"), code())
                .col(QStringLiteral("menus"), code())
                .col(QStringLiteral("money"), money(), 0)
                .col(QStringLiteral("adding"), int_(), 0)
                .col(QStringLiteral("attach"), attach(), QString())
                .col(QStringLiteral("batel"), int_(), 0)
                .col(QStringLiteral("final"), int_(), 0)
                .col(QStringLiteral("final_final"), int_(), 0)
                .idx(serial, {serial}));
}

}  // namespace garment
