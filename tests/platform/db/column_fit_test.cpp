/*
 * Checks the test made on typed text before it is stored: does it fit the column's declared size,
 * and if not, which notice names the limit. An empty string as the answer means the value is not
 * refused. The same rule is reached in three ways: with the type at hand, by table and column name
 * after the type was remembered, and with a column name to put in the notice.
 */
#include "platform/db/column_fit.h"

#include <gtest/gtest.h>

using namespace db::types;

namespace {

TEST(column_fit, a_typed_value_is_refused_only_past_its_columns_size) {
    const QString notice = db::too_large_notice;
    struct row {
        const char* name;
        db::column_type type;
        QString typed;
        QString refusal;  // empty: it fits
    } rows[] = {
        {"twenty characters fit varchar(20)", varchar(20), QString(20, u'ب'), {}},
        {"the twenty-first does not", varchar(20), QString(21, u'ب'), notice + QStringLiteral("20") + db::characters_word},
        {"blanks around a text never count", varchar(3), QStringLiteral("  abc  "), {}},
        {"char columns hold their length", char_(10), QStringLiteral("1403/01/011"), notice + QStringLiteral("10") + db::characters_word},
        {"the largest numeric(12,6)", numeric(12, 6), QStringLiteral("999999.999999"), {}},
        {"one whole digit too many", numeric(12, 6), QStringLiteral("1000000"), notice + QStringLiteral("999,999.999999")},
        {"ten to the fifteenth", numeric(12, 6), QStringLiteral("1000000000000000"), notice + QStringLiteral("999,999.999999")},
        {"separators are no digits", numeric(12, 6), QStringLiteral("999,999"), {}},
        {"leading zeros are no digits", numeric(5, 2), QStringLiteral("000123.5"), {}},
        {"decimals past the scale are rounded, not refused", numeric(5, 2), QStringLiteral("999.12345"), {}},
        {"a negative number counts its digits", numeric(5, 2), QStringLiteral("-1000"), notice + QStringLiteral("999.99")},
        {"a scale-only numeric", numeric(2, 2), QStringLiteral("1.5"), notice + QStringLiteral("0.99")},
        {"tinyint takes 255", tinyint(), QStringLiteral("255"), {}},
        {"and not 256", tinyint(), QStringLiteral("256"), notice + QStringLiteral("255")},
        {"nor a negative", tinyint(), QStringLiteral("-1"), notice + QStringLiteral("255")},
        {"int's smallest", int_(), QStringLiteral("-2147483648"), {}},
        {"past int's largest", int_(), QStringLiteral("2147483648"), notice + QStringLiteral("2147483647")},
        {"bigint's largest", bigint(), QStringLiteral("9223372036854775807"), {}},
        {"past bigint's largest", bigint(), QStringLiteral("9223372036854775808"), notice + QStringLiteral("9223372036854775807")},
        {"a text that is no number is the form's to refuse", numeric(5, 2), QStringLiteral("12x4567"), {}},
        {"an empty box", varchar(1), QString(), {}},
        {"text columns have no size", text(), QString(5000, u'a'), {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(db::size_refusal(r.type, r.typed), r.refusal) << r.name;
}

TEST(column_fit, a_declared_column_is_found_without_regard_to_case) {
    // The lookup below is handed names alone, so the type has to be remembered first. The names
    // are stored in mixed case and asked for in other cases.
    db::remember_column_type(QStringLiteral("Fit_Lines"), QStringLiteral("Stage"), varchar(2));
    EXPECT_EQ(db::typed_value_refusal(QStringLiteral("fit_lines"), QStringLiteral("STAGE"), QStringLiteral("abc")),
              db::too_large_notice + QStringLiteral("2") + db::characters_word);
    // An unknown column, like an unknown table below, gives no refusal: without a declared type
    // there is no size to hold the text against.
    EXPECT_EQ(db::typed_value_refusal(QStringLiteral("fit_lines"), QStringLiteral("other"), QStringLiteral("abc")), QString());
    EXPECT_EQ(db::typed_value_refusal(QStringLiteral("no_table"), QStringLiteral("stage"), QStringLiteral("abc")), QString());
}

}  // namespace

// The notice that names the column: a text's limit in characters, a number's
// value and the largest the column holds.
TEST(column_fit, a_named_refusal_says_the_column_the_value_and_the_limit) {
    // The limit counts characters, not UTF-8 bytes: the second text has five characters in nine
    // bytes and fits varchar(5). For numeric(6,2) four whole digits remain, so 12345 is refused
    // with 9,999.99, and its surrounding blanks are gone from the notice.
    const struct {
        db::column_type type;
        const char* typed;
        QString expected;
    } cases[] = {
        {varchar(5), "شش حرف", QStringLiteral(" مقدار ستون name از اندازه مجاز بيشتر است ..... حداكثر 5 كاراكتر ")},
        {varchar(5), "پنج ح", QString()},
        {int_(), "2147483648", QStringLiteral(" مقدار 2147483648 در ستون name از اندازه مجاز بيشتر است ..... حداكثر 2147483647 ")},
        {numeric(6, 2), " 12345 ", QStringLiteral(" مقدار 12345 در ستون name از اندازه مجاز بيشتر است ..... حداكثر 9,999.99 ")},
        {numeric(6, 2), "-9,999.99", QString()},
    };
    // The whole notice is compared, its blanks at both ends included, so a change in the wording
    // has to be made in the expected texts too.
    for (const auto& c : cases)
        EXPECT_EQ(db::column_size_refusal(QStringLiteral("name"), c.type, QString::fromUtf8(c.typed)), c.expected)
            << c.typed;
}
