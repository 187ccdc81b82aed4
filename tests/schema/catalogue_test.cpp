/*
 * Merges hand-built table declarations in a catalogue, without a database, and checks which of
 * them agree. Names that differ only in case mean one table or column, and later declarations add
 * what is new to the first. A declaration that contradicts an earlier one, or itself, throws
 * conflict. The adds within a test build on the same catalogue, so their order counts.
 */
#include "schema/catalogue.h"

#include <gtest/gtest.h>

using namespace schema;
using namespace db::types;

TEST(catalogue, declarations_of_one_table_merge) {
    catalogue c;
    c.add(table(QStringLiteral("Stock_Part")).req(QStringLiteral("code"), varchar(20), QString()).idx(QStringLiteral("i1"), {QStringLiteral("code")}));
    c.add(table(QStringLiteral("stock_part")).col(QStringLiteral("Barcode"), varchar(50)).req(QStringLiteral("code"), varchar(20), QString()));
    ASSERT_EQ(c.size(), 1);
    const table* t = c.find(QStringLiteral("STOCK_PART"));
    ASSERT_NE(t, nullptr);
    // Both declarations hold code, which counts once: code stays first and barcode, turned to
    // lower case, follows it.
    ASSERT_EQ(t->columns().size(), 2u);
    EXPECT_EQ(t->columns()[1].name, QStringLiteral("barcode"));
    EXPECT_EQ(t->indexes().size(), 1u);
}

TEST(catalogue, disagreeing_types_are_an_error) {
    catalogue c;
    c.add(table(QStringLiteral("t")).col(QStringLiteral("a"), varchar(20)));
    EXPECT_THROW(c.add(table(QStringLiteral("T")).col(QStringLiteral("A"), varchar(50))), conflict);
    EXPECT_THROW(c.add(table(QStringLiteral("t")).col(QStringLiteral("a"), numeric(12, 2))), conflict);
    EXPECT_THROW(c.add(table(QStringLiteral("u")).col(QStringLiteral("a"), int_()).col(QStringLiteral("a"), bigint())), conflict);
    // The index names b, which v does not have, so the conflict needs no second declaration.
    EXPECT_THROW(c.add(table(QStringLiteral("v")).col(QStringLiteral("a"), int_()).idx(QStringLiteral("i"), {QStringLiteral("b")})), conflict);
}

// One type is not enough: the first declaration would win on nullability and
// default, so a second that differs there is refused as well.
TEST(catalogue, fill_factors_merge_and_must_agree) {
    catalogue c;
    c.add(table(QStringLiteral("t")).col(QStringLiteral("a"), int_()).fill_factor(50));
    c.add(table(QStringLiteral("t")).col(QStringLiteral("b"), int_()));
    // The second declaration named no fill factor, which leaves the 50 of the first in force.
    EXPECT_EQ(c.find(QStringLiteral("t"))->fill_factor(), 50);
    c.add(table(QStringLiteral("t")).fill_factor(50));
    EXPECT_THROW(c.add(table(QStringLiteral("t")).fill_factor(70)), conflict);
    // No catalogue takes part here: fill_factor itself throws for a share outside its range, such
    // as 5 or 101.
    EXPECT_THROW(table(QStringLiteral("u")).fill_factor(5), conflict);
    EXPECT_THROW(table(QStringLiteral("u")).fill_factor(101), conflict);
}

TEST(catalogue, disagreeing_nullability_or_default_is_an_error) {
    catalogue c;
    c.add(table(QStringLiteral("t")).req(QStringLiteral("a"), int_(), 0).req(QStringLiteral("b"), varchar(5), QString()));
    // Type and default agree with the first declaration; col in place of req is enough for a
    // conflict.
    EXPECT_THROW(c.add(table(QStringLiteral("t")).col(QStringLiteral("a"), int_(), 0)), conflict);
    EXPECT_THROW(c.add(table(QStringLiteral("t")).req(QStringLiteral("a"), int_(), 1)), conflict);
    EXPECT_THROW(c.add(table(QStringLiteral("t")).req(QStringLiteral("b"), varchar(5), QStringLiteral("x"))), conflict);
    EXPECT_THROW(c.add(table(QStringLiteral("t")).col(QStringLiteral("b"), varchar(5))), conflict);
    // The same declaration again, with an empty text written either way, is one column.
    EXPECT_NO_THROW(c.add(table(QStringLiteral("t")).req(QStringLiteral("a"), int_(), 0).req(QStringLiteral("b"), varchar(5), QStringLiteral(""))));
    EXPECT_EQ(c.find(QStringLiteral("t"))->columns().size(), 2u);
}
