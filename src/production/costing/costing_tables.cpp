#include "production/costing/production_tables.h"

#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace production {

void declare_costing_tables(schema::catalogue& cat) {
    const QString company = QStringLiteral("company");
    // The ledger balances a monthly or periodic run used, per account and
    // month (empty for a periodic run).
    cat.add(table(QStringLiteral("tolid_calc_hasab"))
                .req(QStringLiteral("moein"), varchar(20), QString())
                .req(QStringLiteral("mandeh"), bigint(), 0)
                .req(company, tinyint(), 0)
                .req(QStringLiteral("mah"), varchar(20), QString())
                .idx(QStringLiteral("company_mah"), {company, QStringLiteral("mah")}));
    // The card write-back selects a product's cards of a range, and rewrites
    // their cost columns at every run. None of those columns is indexed, so
    // where the page has room the server keeps each new version beside the
    // old one and touches no index. A card row is some 350 bytes and grows
    // once costed: filling pages to 45% leaves room for a new version of
    // every row on the page, and a run writes several times faster.
    cat.add(table(QStringLiteral("tolid_generate"))
                .idx(QStringLiteral("company_part_date"), {company, QStringLiteral("part"), QStringLiteral("date")})
                .fill_factor(45));
    // The production centres (list 3) and service centres (list 4), each
    // in the order of its editor's grid (radif).
    cat.add(table(QStringLiteral("center_list_tolid"))
                .col(company, tinyint())
                .col(QStringLiteral("center"), varchar(5), QString())
                .col(QStringLiteral("no"), int_(), 0)
                .col(QStringLiteral("radif"), int_(), 0));
}

}  // namespace production
