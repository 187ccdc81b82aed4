#include "platform/db/record_stamp.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using rows = std::vector<QVariantList>;

db::record_stamp stamp_of(std::vector<db::row_set> tables) { return db::record_stamp::of(tables); }

db::row_set table(QStringList columns, rows r) { return db::row_set(std::move(columns), std::move(r)); }

// Which readings of a record a stamp holds the same, and which not: the
// digest must tell every change of a value, a column or a line apart, and
// never a reading of the same lines in another order.
TEST(record_stamp, tells_every_change_and_no_change_of_order) {
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    const auto one = [&](rows r) { return std::vector<db::row_set>{table(ab, std::move(r))}; };
    struct pair_case {
        const char* name;
        std::vector<db::row_set> first, second;
        bool same;
    };
    const QString empty = QStringLiteral("");
    const std::vector<pair_case> cases = {
        {"the same lines in another order", one({{1, QStringLiteral("x")}, {2, QStringLiteral("y")}}),
         one({{2, QStringLiteral("y")}, {1, QStringLiteral("x")}}), true},
        {"a value changed", one({{1, QStringLiteral("x")}}), one({{1, QStringLiteral("z")}}), false},
        {"a NULL and an empty text", one({{1, QVariant()}}), one({{1, empty}}), false},
        {"an empty text and a zero", one({{1, empty}}), one({{1, 0}}), false},
        {"a NULL and a zero", one({{1, QVariant()}}), one({{1, 0}}), false},
        {"a REAL's last digit", one({{1, 0.1}}), one({{1, std::nextafter(0.1, 1.0)}}), false},
        {"values moved between columns", one({{QStringLiteral("ab"), QStringLiteral("c")}}),
         one({{QStringLiteral("a"), QStringLiteral("bc")}}), false},
        {"a value moved to the next line", one({{1, QStringLiteral("x")}, {2, QStringLiteral("y")}}),
         one({{1, QStringLiteral("xy")}, {2, empty}}), false},
        {"a line more", one({{1, QStringLiteral("x")}}), one({{1, QStringLiteral("x")}, {1, QStringLiteral("x")}}),
         false},
        {"a column renamed", one({{1, 2}}), {table({QStringLiteral("a"), QStringLiteral("c")}, {{1, 2}})}, false},
        {"a line moved to another table", {table(ab, {{1, 2}}), table(ab, {})}, {table(ab, {}), table(ab, {{1, 2}})},
         false},
        {"a text beyond the first byte of its characters", one({{1, QStringLiteral("ك")}}),
         one({{1, QStringLiteral("ي")}}), false},
        {"bytes", one({{1, QByteArray("\x00\x01", 2)}}), one({{1, QByteArray("\x00\x02", 2)}}), false},
    };
    for (const pair_case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::record_stamp first = stamp_of(c.first), second = stamp_of(c.second);
        EXPECT_TRUE(first.taken());
        EXPECT_EQ(first == second, c.same);
    }
}

// Rows read with columns of their own after the stored ones (names joined
// in) stamp as the stored rows alone, and still tell a stored value changed.
TEST(record_stamp, columns_after_the_leading_ones_do_not_count) {
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList ab_name{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("name")};
    const db::record_stamp stored = stamp_of({table(ab, {{1, QStringLiteral("x")}}), table(ab, {{2, 3}, {4, 5}})});
    const auto leading = [&](rows head, rows lines) {
        const std::vector<db::row_set> sets{table(ab_name, std::move(head)), table(ab, std::move(lines))};
        const std::vector<int> columns{2};
        return db::record_stamp::of_leading(sets, columns);
    };
    EXPECT_EQ(leading({{1, QStringLiteral("x"), QStringLiteral("n")}}, {{4, 5}, {2, 3}}), stored);
    EXPECT_EQ(leading({{1, QStringLiteral("x"), QStringLiteral("other")}}, {{2, 3}, {4, 5}}), stored);
    EXPECT_NE(leading({{1, QStringLiteral("y"), QStringLiteral("n")}}, {{2, 3}, {4, 5}}), stored);
    EXPECT_NE(leading({{1, QStringLiteral("x"), QStringLiteral("n")}}, {{2, 3}}), stored);
    const std::vector<int> one{1};
    EXPECT_NE(db::record_stamp::of_leading(std::vector<db::row_set>{table(ab, {{1, QStringLiteral("x")}}),
                                                                     table(ab, {{2, 3}, {4, 5}})},
                                           one),
              stored)
        << "a stored column left out";
}

TEST(record_stamp, a_record_without_rows_is_gone) {
    const QStringList a{QStringLiteral("a")};
    EXPECT_TRUE(stamp_of({table(a, {}), table(a, {})}).gone());
    EXPECT_FALSE(stamp_of({table(a, {}), table(a, {{1}})}).gone());
    EXPECT_FALSE(db::record_stamp().taken());
}

}  // namespace
