#include "app/areas.h"
#include "platform/db/decimal.h"
#include "schema/catalogue.h"
#include "support/test_db.h"

#include <QRandomGenerator>
#include <set>

using db::decimal;

namespace {

// Every numeric type the program declares wider than 15 digits (money is
// numeric(19,4)), as (digits, places).
std::set<std::pair<int, int>> wide_types() {
    schema::global_catalogue().clear();
    register_areas();
    std::set<std::pair<int, int>> found;
    for (const schema::table* t : schema::global_catalogue().tables())
        for (const schema::column& c : t->columns()) {
            if (c.type.kind == db::type_kind::money)
                found.insert({19, 4});
            else if (c.type.kind == db::type_kind::numeric && c.type.size > 15)
                found.insert({c.type.size, c.type.scale});
        }
    schema::global_catalogue().clear();
    return found;
}

class wide_amounts_test : public test_support::db_test {};

// The embedded database keeps a stored number to 15 significant digits:
// in a column of s places every amount below 10^(15-s) comes back as
// written, and above it some lose their last place; the server keeps every
// declared digit. The README's limit sentence says this of these columns.
TEST_F(wide_amounts_test, a_wide_column_keeps_fifteen_digits_on_the_embedded_database) {
    const auto types = wide_types();
    ASSERT_FALSE(types.empty());
    const bool exact = settings().kind == db::backend::postgres;
    QRandomGenerator g(15);
    for (const auto& [digits, places] : types) {
        SCOPED_TRACE(QStringLiteral("numeric(%1,%2)").arg(digits).arg(places).toStdString());
        conn().exec_direct(QStringLiteral("DROP TABLE IF EXISTS probe"));
        conn().exec_direct(QStringLiteral("CREATE TABLE probe (serial INTEGER, v ") +
                           conn().sql().type_sql(db::types::numeric(digits, places)) + QStringLiteral(")"));
        const decimal unit(decimal::integer(1), places);
        const decimal size(boost::multiprecision::pow(decimal::integer(10), static_cast<unsigned>(15 - places)), 0);
        // Just below the size, fifteen nines and fifteen-digit values near it;
        // just above it, sixteen- and seventeen-digit ones.
        std::vector<decimal> below{size - unit}, above;
        for (int i = 0; i < 200; ++i) {
            const decimal::integer low(g.bounded(Q_INT64_C(1000000000000000)));
            below.push_back(decimal(low, places));
            above.push_back(size + decimal(decimal::integer(g.bounded(Q_INT64_C(1000000000000000))) * 90, places));
        }
        int serial = 0, lost_below = 0, lost_above = 0;
        for (const auto* set : {&below, &above})
            for (const decimal& v : *set) {
                conn().exec(QStringLiteral("INSERT INTO probe (serial, v) VALUES (?, ?)"), {++serial, v.to_variant()});
                const decimal back =
                    decimal::from_variant(conn().scalar(QStringLiteral("SELECT v FROM probe WHERE serial = ?"), {serial}));
                if (back != v)
                    ++(set == &below ? lost_below : lost_above);
            }
        EXPECT_EQ(lost_below, 0);
        if (exact)
            EXPECT_EQ(lost_above, 0);
        else
            EXPECT_GT(lost_above, 0) << "beyond 15 digits the embedded database loses the last place";
    }
}

}  // namespace
