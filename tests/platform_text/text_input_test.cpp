/*
 * Checks which keys and texts are accepted, how numbers are padded and how a search text becomes a
 * SQL filter. The first tests call functions on literal values and need no database. The filter is
 * then followed from its words to its condition, bound values, literal text and in-memory match.
 * Last, a fixture runs the bound and the literal form on one real table, so a change to either
 * form has to keep both selecting the same rows.
 */
#include "platform/text/text_input.h"

#include "platform/db/dialect.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace text_input;

namespace {

TEST(text_input_keypress, digit_boxes_take_digits_backspace_comma_and_point) {
    for (QChar c : QStringLiteral("0123456789,."))
        EXPECT_TRUE(number_keypress(c)) << int(c.unicode());
    EXPECT_TRUE(number_keypress(QChar(8)));
    for (QChar c : QStringLiteral("a-+% /\t"))
        EXPECT_FALSE(number_keypress(c)) << int(c.unicode());
    // Unicode counts this character as a digit, so a filter built on QChar::isDigit would wrongly
    // let it through.
    EXPECT_FALSE(number_keypress(QChar(0x06F5)));  // a Persian digit is not typed into numbers
    EXPECT_FALSE(number_keypress(QChar(13)));
}

TEST(text_input_keypress, percentage_boxes_also_take_percent) {
    EXPECT_TRUE(percent_keypress(QLatin1Char('%')));
    EXPECT_TRUE(percent_keypress(QLatin1Char('7')));
    EXPECT_TRUE(percent_keypress(QChar(8)));
    EXPECT_FALSE(percent_keypress(QLatin1Char('-')));
    EXPECT_FALSE(number_keypress(QLatin1Char('%')));
}

TEST(text_input_check_free_text, refuses_characters_and_words_that_could_change_a_statement) {
    // "Drop it" shows that case is ignored, "updated" and "xdeletex" that a word is also found
    // inside a longer one. Two hyphens are refused, while the single one below passes.
    const char* refused[] = {"a & b", "<x>", "1402/01/01", "C:\\temp", "why?", "1+1", "say \"hi\"", "it's",
                             "a -- b", "INSERT", "Drop it", "updated", "xdeletex"};
    for (const char* t : refused)
        EXPECT_EQ(check_free_text(QString::fromLatin1(t)), free_text_notice) << t;
    const QString accepted[] = {QString(), QStringLiteral("سفارش مشتري - فوري"), QStringLiteral("a - b, (c); 50%"),
                                QStringLiteral("drip dates")};
    for (const QString& t : accepted)
        EXPECT_EQ(check_free_text(t), QString()) << t.toStdString();
}

TEST(text_input_zero_pad, removes_blanks_pads_left_and_never_cuts) {
    struct row {
        const char* text;
        int width;
        const char* padded;
    };
    // Inner blanks go too: " 1 2 " becomes "12" and then "0012" at width 4. The width is a
    // minimum, so "1234" at width 3 stays whole.
    const row rows[] = {
        {"7", 3, "007"},   {"7", 5, "00007"},  {" 1 2 ", 4, "0012"},
        {"", 3, "000"},    {"1234", 3, "1234"}, {"123", 3, "123"},
    };
    for (const row& r : rows)
        EXPECT_EQ(zero_pad(QString::fromLatin1(r.text), r.width), QString::fromLatin1(r.padded)) << r.text;
}

TEST(text_input_like_filter, keeps_the_first_three_words_without_apostrophes) {
    const auto sql = db::make_dialect(db::backend::sqlite);
    // The apostrophe is dropped without splitting its word, so a'b gives "ab". Runs of blanks make
    // no empty words, and "f", the fourth word, is left out.
    const text_filter f = like_filter(*sql, QStringLiteral("name"), QStringLiteral("  a'b   cd  e f  "));
    EXPECT_EQ(f.words, (QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("e")}));
    EXPECT_EQ(f.values, (QVariantList{QStringLiteral("%ab%"), QStringLiteral("%cd%"), QStringLiteral("%e%")}));
    EXPECT_EQ(f.condition, QStringLiteral("\"name\" LIKE ? AND \"name\" LIKE ? AND \"name\" LIKE ?"));
    EXPECT_EQ(f.text, QStringLiteral("\"name\" LIKE '%ab%' AND \"name\" LIKE '%cd%' AND \"name\" LIKE '%e%'"));

    // A blank search still yields a condition, so a caller can put it after WHERE unchanged. The
    // dotted name is quoted part by part.
    const text_filter empty = like_filter(*sql, QStringLiteral("stock_part.name"), QStringLiteral("   "));
    EXPECT_EQ(empty.text, QStringLiteral("\"stock_part\".\"name\" LIKE '%%'"));
    EXPECT_TRUE(empty.matches(QStringLiteral("anything")));

    // A column name cannot be bound as a value and goes into the statement itself, so a malformed
    // one has to throw.
    EXPECT_THROW(like_filter(*sql, QStringLiteral("name; drop table x"), QStringLiteral("a")), std::exception);
}

TEST(text_input_like_filter, matches_in_memory_like_the_database) {
    const auto sql = db::make_dialect(db::backend::postgres);
    const text_filter f = like_filter(*sql, QStringLiteral("name"), QStringLiteral("Bolt M8"));
    // Case is ignored and both words are needed: the next name has "bolt" but no "m8".
    EXPECT_TRUE(f.matches(QStringLiteral("hex bolt m8 x 40")));
    EXPECT_FALSE(f.matches(QStringLiteral("hex bolt m10")));
}

class text_input_like_filter_db : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        cat.add(schema::table(QStringLiteral("parts")).col(QStringLiteral("name"), db::types::varchar(50)));
        schema::ensure_schema(conn(), cat);
        for (const QString& name : {QStringLiteral("Hex BOLT m8"), QStringLiteral("hex nut m8"),
                                    QStringLiteral("پيچ شش گوش"), QStringLiteral("bolt m10")})
            conn().exec(QStringLiteral("INSERT INTO parts (name) VALUES (?)"), {name});
    }
    // The values fill the placeholders of the condition in order and stay empty for the literal
    // form. The fixed sort order lets whole lists be compared.
    QStringList names(const QString& where, const QVariantList& values = {}) {
        QStringList out;
        const db::row_set rows = conn().query(
            QStringLiteral("SELECT name FROM parts WHERE ") + where + QStringLiteral(" ORDER BY name"), values);
        for (const auto& r : rows.rows())
            out << r.at(0).toString();
        return out;
    }
};

TEST_F(text_input_like_filter_db, bound_and_text_forms_select_the_same_rows) {
    // The third search names its words in the reverse of the stored order and still finds the row.
    // The last would end the quoted literal early if its apostrophe were kept.
    const struct {
        QString search;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("bolt M8"), {QStringLiteral("Hex BOLT m8")}},
        {QStringLiteral("m8"), {QStringLiteral("Hex BOLT m8"), QStringLiteral("hex nut m8")}},
        {QStringLiteral("گوش پيچ"), {QStringLiteral("پيچ شش گوش")}},
        {QStringLiteral("o'rourke"), {}},
    };
    for (const auto& c : cases) {
        const text_filter f = like_filter(conn().sql(), QStringLiteral("name"), c.search);
        EXPECT_EQ(names(f.condition, f.values), c.expected) << c.search.toStdString();
        EXPECT_EQ(names(f.text), c.expected) << c.search.toStdString();
    }
}

}  // namespace
