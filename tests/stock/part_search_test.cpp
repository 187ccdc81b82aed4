/*
 * Runs the part search and the saving of its result as a part set against a test database. Parts
 * go in through plain SQL, a part_criteria is filled, and the numbers found by search_parts are
 * compared as an ordered list, so a wrong order fails just as a wrong part does. The last test
 * passes such a list on to save_part_set and reads the stored rows back. Inserted parts and
 * searches share the fixture's company.
 */
#include "stock_fixture.h"

#include "stock/part_search.h"

using namespace stock;

namespace {

class part_search_test : public stock_db_test {
protected:
    // Sets the six usage flags to 1, so a part meets the default criteria until a test switches
    // something off. The texts are bound as parameters, which lets a name such as O'Neil bolt go
    // in without escaping.
    void put(const QString& code, const QString& name, const QString& tabag, qint64 price, int active = 1) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, tabag, band, price, active, active_mavad, "
                                   "active_sale, active_kharid, active_amval, active_stock, active_product, company) "
                                   "VALUES (?, ?, 'u', ?, '', ?, ?, 1, 1, 1, 1, 1, 1, ?)"),
                    {code, name, tabag, price, active, company});
    }
    // Keeps the row order of the result and finds the number column by name, so the column order
    // of the query does not matter.
    QStringList codes(const part_criteria& c) {
        QStringList out;
        const db::row_set r = search_parts(conn(), c, company);
        for (int i = 0; i < r.record_count(); ++i)
            out << r.rows()[static_cast<std::size_t>(i)].value(r.column_index(QStringLiteral("number"))).toString();
        return out;
    }
};

TEST_F(part_search_test, two_criteria_find_exactly_the_parts_meeting_both) {
    put(QStringLiteral("A1"), QStringLiteral("steel plate"), QStringLiteral("metal"), 500);
    put(QStringLiteral("A2"), QStringLiteral("steel bar"), QStringLiteral("metal"), 1500);
    put(QStringLiteral("B1"), QStringLiteral("steel look wood"), QStringLiteral("wood"), 700);
    put(QStringLiteral("C1"), QStringLiteral("other"), QStringLiteral("metal"), 600);
    part_criteria c;
    // The blanks around the word do not spoil the match. B1 has steel in its name too but drops
    // out on its tabag.
    c.name = QStringLiteral(" steel ");
    c.tabag = QStringLiteral("metal");
    EXPECT_EQ(codes(c), (QStringList{"A1", "A2"}));
    // Bounds are text and may carry a thousands separator: 1,000 to 2000 keeps A2 at 1500 and
    // drops A1 at 500.
    c.price_from = QStringLiteral("1,000");
    c.price_to = QStringLiteral("2000");
    EXPECT_EQ(codes(c), QStringList{"A2"});
    // Only one end of a range applies nothing.
    c.price_to.clear();
    EXPECT_EQ(codes(c), (QStringList{"A1", "A2"}));
}

TEST_F(part_search_test, a_value_with_an_apostrophe_finds_its_part) {
    put(QStringLiteral("Q1"), QStringLiteral("O'Neil bolt"), QStringLiteral("it's"), 1);
    put(QStringLiteral("Q2"), QStringLiteral("plain bolt"), QStringLiteral("x"), 1);
    part_criteria c;
    c.name = QStringLiteral("O'Neil");
    EXPECT_EQ(codes(c), QStringList{"Q1"});
    c = {};
    c.tabag = QStringLiteral("it's");
    // Q% alone fits both parts; the tabag is what narrows the result to Q1.
    c.number = QStringLiteral("Q%");
    EXPECT_EQ(codes(c), QStringList{"Q1"});
}

TEST_F(part_search_test, the_opening_defaults_need_all_six_usage_flags_and_both_active_boxes_find_nothing) {
    put(QStringLiteral("A1"), QStringLiteral("a"), {}, 1);
    put(QStringLiteral("A2"), QStringLiteral("b"), {}, 1, 0);
    conn().exec(QStringLiteral("UPDATE stock_part SET active_sale = 0 WHERE number = 'A2'"));
    EXPECT_EQ(codes(part_criteria{}), QStringList{"A1"});
    part_criteria c;
    // Asking for active and inactive together means both at once, not either, so the result is
    // empty.
    c.active = c.un_active = true;
    EXPECT_EQ(codes(c), QStringList{});
    c = {};
    // Without a wildcard the number has to match in full: A finds nothing although A1 and A2 begin
    // with it.
    c.number = QStringLiteral("A");
    EXPECT_EQ(codes(c), QStringList{});
    c.number = QStringLiteral("A1");
    EXPECT_EQ(codes(c), QStringList{"A1"});
}

TEST_F(part_search_test, an_indicator_needs_its_value_and_the_identifier_boxes_split_the_parts) {
    put(QStringLiteral("A1"), QStringLiteral("a"), {}, 1);
    put(QStringLiteral("A2"), QStringLiteral("b"), {}, 1);
    conn().exec(QStringLiteral("UPDATE stock_part SET iran_code = '123' WHERE number = 'A2'"));
    conn().exec(QStringLiteral("INSERT INTO stock_part_shakhes (part, shakhes, description, company) "
                               "VALUES ('A1', 'colour', 'red', ?)"),
                {company});
    part_criteria c;
    // An indicator name without a value narrows nothing: A2 has no stock_part_shakhes row and is
    // still listed. Once red is given as the value, A1 alone remains.
    c.shakhes = QStringLiteral("colour");
    EXPECT_EQ(codes(c), (QStringList{"A1", "A2"}));
    c.tarif = QStringLiteral("red");
    EXPECT_EQ(codes(c), QStringList{"A1"});
    c = {};
    c.with_shenaseh = true;
    EXPECT_EQ(codes(c), QStringList{"A2"});
    c = {};
    c.without_shenaseh = true;
    EXPECT_EQ(codes(c), QStringList{"A1"});
}

TEST_F(part_search_test, a_part_set_holds_the_whole_result_under_a_new_number) {
    for (const char* p : {"A1", "A2", "A3"})
        put(QString::fromLatin1(p), QString::fromLatin1(p), {}, 1);
    // Serial 4 is taken beforehand, so the first saved set gets 5, and saving the same list again
    // gets 6 instead of replacing it.
    conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, name, part, company, radif) VALUES (4, 'old', 'X', ?, 1)"),
                {company});
    const QStringList result = codes(part_criteria{});
    EXPECT_EQ(save_part_set(conn(), result, company), 5);
    const db::row_set r =
        conn().query(QStringLiteral("SELECT part, radif, name FROM stock_part_mix WHERE serial = 5 ORDER BY radif"));
    // Stops the test on a wrong count, because the loop indexes three rows directly.
    ASSERT_EQ(r.record_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantList& row = r.rows()[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.value(0).toString(), result[i]);
        EXPECT_EQ(row.value(1).toInt(), i + 1);
        // The set name carries the Persian kaf (U+06A9), not the Arabic one.
        EXPECT_EQ(row.value(2).toString(), QString::fromUtf8("مجموعه \u06A9الاي نمونه"));
    }
    EXPECT_EQ(save_part_set(conn(), result, company), 6);
}

}  // namespace
