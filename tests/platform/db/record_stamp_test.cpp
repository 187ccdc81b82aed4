#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "support/test_db.h"

#include <QStringList>
#include <cmath>
#include <limits>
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

class read_stamp_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        conn().exec_direct(QStringLiteral("CREATE TABLE stamped_head (k INTEGER, name VARCHAR(40))"));
        conn().exec_direct(QStringLiteral("CREATE TABLE stamped_line (k BIGINT, n NUMERIC(18,6), w NUMERIC(30,10), "
                                   "t VARCHAR(40), code CHAR(5))"));
        conn().exec(QStringLiteral("INSERT INTO stamped_head (k, name) VALUES (1, ?)"), {QStringLiteral("كارت")});
        // Every kind of cell the stores keep: integers of either sign and
        // the widest, whole and fractional figures, one wider than a double,
        // texts empty, Persian and padded, and NULLs.
        const QVariantList lines[] = {
            {1, QStringLiteral("2.000000"), QStringLiteral("0"), QStringLiteral("M1"), QStringLiteral("001")},
            {-7, QStringLiteral("0.333333"), QStringLiteral("12345678901234567890.1234567891"), QStringLiteral(""),
             QStringLiteral("1")},
            {std::numeric_limits<qint64>::min(), QStringLiteral("-12.5"), QVariant(), QStringLiteral("نام ي ك"),
             QVariant()},
            {std::numeric_limits<qint64>::max(), QVariant(), QStringLiteral("0.0000000001"), QVariant(),
             QStringLiteral("")},
        };
        for (const QVariantList& l : lines)
            conn().exec(QStringLiteral("INSERT INTO stamped_line (k, n, w, t, code) VALUES (?, ?, ?, ?, ?)"), l);
    }
    std::vector<db::sent_statement> reads() const {
        return {db::stamp_read(QStringLiteral("stamped_head"), QStringLiteral("k = ?"), {1}),
                db::stamp_read(QStringLiteral("stamped_line"), QStringLiteral("k <> ?"), {0}),
                db::stamp_read(QStringLiteral("stamped_line"), QStringLiteral("k = ?"), {0})};
    }
};

// The stamp read where the rows lie is the stamp of the same rows read
// whole, so that a record stamped either way is known again the other way;
// and it still tells a change.
TEST_F(read_stamp_test, is_the_stamp_of_the_rows_read_whole) {
    const db::record_stamp whole = db::record_stamp::of(conn().query_together(reads()));
    EXPECT_EQ(db::read_stamp(conn(), reads()), whole);
    conn().exec(QStringLiteral("UPDATE stamped_line SET t = ? WHERE k = -7"), {QStringLiteral(" ")});
    const db::record_stamp changed = db::read_stamp(conn(), reads());
    EXPECT_NE(changed, whole);
    EXPECT_EQ(changed, db::record_stamp::of(conn().query_together(reads())));
    conn().exec(QStringLiteral("DELETE FROM stamped_head"));
    conn().exec(QStringLiteral("DELETE FROM stamped_line"));
    EXPECT_TRUE(db::read_stamp(conn(), reads()).gone());
}

TEST(record_stamp, a_record_without_rows_is_gone) {
    const QStringList a{QStringLiteral("a")};
    EXPECT_TRUE(stamp_of({table(a, {}), table(a, {})}).gone());
    EXPECT_FALSE(stamp_of({table(a, {}), table(a, {{1}})}).gone());
    EXPECT_FALSE(db::record_stamp().taken());
}

}  // namespace
