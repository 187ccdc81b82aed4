#include "app/areas.h"
#include "platform/db/decimal.h"
#include "schema/catalogue.h"
#include "support/test_db.h"

#include <QRandomGenerator>
#include <cmath>
#include <map>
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

// The sizes the README names, by places: from each, a double's step reaches
// the column's last place, so a stored value may lose it on the embedded
// database; every value below comes back as written.
const std::map<int, qint64> first_lossy_size{
    {2, Q_INT64_C(70368744177664)},  // 2^46
    {3, Q_INT64_C(8796093022208)},   // 2^43
    {4, Q_INT64_C(549755813888)},    // 2^39
    {6, Q_INT64_C(8589934592)},      // 2^33
    {8, Q_INT64_C(67108864)},        // 2^26
};

TEST_F(wide_amounts_test, the_readme_names_the_first_size_that_loses_a_place_for_every_wide_type) {
    const auto types = wide_types();
    const bool exact = settings().kind == db::backend::postgres;
    QRandomGenerator g(46);
    for (const auto& [digits, places] : types) {
        SCOPED_TRACE(QStringLiteral("numeric(%1,%2)").arg(digits).arg(places).toStdString());
        ASSERT_TRUE(first_lossy_size.contains(places)) << "the README names no size for these places";
        const qint64 size = first_lossy_size.at(places);
        // The step of a double at the size is the first to reach a place.
        EXPECT_GE(std::ldexp(1.0, std::ilogb(static_cast<double>(size)) - 52), std::pow(10.0, -places));
        EXPECT_LT(std::ldexp(1.0, std::ilogb(static_cast<double>(size)) - 53), std::pow(10.0, -places));
        ASSERT_LT(decimal(size), decimal(boost::multiprecision::pow(decimal::integer(10), static_cast<unsigned>(digits - places)), 0))
            << "the column holds values of that size";
        conn().exec_direct(QStringLiteral("DROP TABLE IF EXISTS probe"));
        conn().exec_direct(QStringLiteral("CREATE TABLE probe (serial INTEGER, v ") +
                           conn().sql().type_sql(db::types::numeric(digits, places)) + QStringLiteral(")"));
        const decimal unit(decimal::integer(1), places);
        // Below: the last values before the size and values of the half
        // below it; from the size on, its first hundred values.
        std::vector<decimal> below, above;
        for (int i = 1; i <= 100; ++i) {
            below.push_back(decimal(size) - unit * decimal(i));
            const decimal::integer step(g.bounded(Q_INT64_C(1000000000000000)));
            below.push_back(decimal(size / 2) + decimal(step % (decimal::integer(size / 2) * pow(decimal::integer(10), places)), places));
            above.push_back(decimal(size) + unit * decimal(i - 1));
        }
        int serial = 0, lost_below = 0, lost_above = 0;
        {
            for (const auto* set : {&below, &above})
                for (const decimal& v : *set) {
                    conn().exec(QStringLiteral("INSERT INTO probe (serial, v) VALUES (?, ?)"), {++serial, v.to_variant()});
                    const decimal back = decimal::from_variant(
                        conn().scalar(QStringLiteral("SELECT v FROM probe WHERE serial = ?"), {serial}));
                    if (back != v)
                        ++(set == &below ? lost_below : lost_above);
                }
        }
        EXPECT_EQ(lost_below, 0);
        if (exact)
            EXPECT_EQ(lost_above, 0) << "the server keeps every declared digit";
        else
            EXPECT_GT(lost_above, 0) << "from the size on the embedded database loses the last place";
    }
}

}  // namespace
