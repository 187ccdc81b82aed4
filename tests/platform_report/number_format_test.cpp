/*
 * Pins down how report values turn into text under patterns such as ###,### and 0.00. One table
 * drives format_number with plain doubles. The other tests go through format_value, which takes a
 * QVariant and so also meets texts, decimals and unset values. Together they fix the rounding,
 * when a zero prints as nothing, and that no exponent or binary fraction digit shows.
 */
#include "platform/report/number_format.h"
#include "platform/db/decimal.h"

#include <gtest/gtest.h>

namespace {

struct number_case {
    double value;
    const char* pattern;
    const char* expected;
};

// The one test body runs once for each number_case, so a new format needs no more than another
// line in the list below.
class number_pattern : public ::testing::TestWithParam<number_case> {};

TEST_P(number_pattern, formats) {
    const auto& c = GetParam();
    EXPECT_EQ(report::format_number(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " under " << c.pattern;
}

// Halves round away from zero, judged on the decimal as it is written: 2.675 gives 2.68 although
// the double nearest to it lies slightly below the half. A pattern with no 0 in it prints nothing
// for zero, and that is decided after rounding, so -0.4 under ###,### is empty and not -0.
// Sections after a semicolon serve negative numbers and then zero: -42 gives (42) without a minus
// sign.
INSTANTIATE_TEST_SUITE_P(cases, number_pattern, ::testing::Values(
    // money: whole numbers, grouped, zero empty
    number_case{1234567, "###,###", "1,234,567"},
    number_case{999, "###,###", "999"},
    number_case{0, "###,###", ""},
    number_case{-1500, "###,###", "-1,500"},
    number_case{1234.5, "###,###", "1,235"},
    number_case{-0.4, "###,###", ""},
    number_case{0.4, "###,###", ""},
    // quantities: at least one decimal, up to two
    number_case{0, "###,##0.0#", "0.0"},
    number_case{1234, "###,##0.0#", "1,234.0"},
    number_case{1234.5, "###,##0.0#", "1,234.5"},
    number_case{1234.567, "###,##0.0#", "1,234.57"},
    number_case{0.25, "###,##0.0#", "0.25"},
    number_case{-0.005, "###,##0.0#", "-0.01"},
    // per-record format: no dangling point for a whole value
    number_case{1200, "###,###.##", "1,200"},
    number_case{1200.5, "###,###.##", "1,200.5"},
    number_case{0.75, "###,###.##", "0.75"},
    number_case{0, "###,###.##", ""},
    number_case{2.675, "###,###.##", "2.68"},
    number_case{1.005, "#.##", "1.01"},
    number_case{0.125, "0.00", "0.13"},
    // other shapes
    number_case{7, "000", "007"},
    number_case{1234.5, "#,##0.00", "1,234.50"},
    number_case{12345678901234.0, "###,###", "12,345,678,901,234"},
    number_case{0.153, "0.0%", "15.3%"},
    number_case{-42, "#,##0;(#,##0)", "(42)"},
    number_case{0, "#,##0;(#,##0);-", "-"},
    number_case{5, "#.", "5"},
    number_case{3.14159, "", "3.14159"}));

TEST(format_value, formats_numbers_and_numeric_texts_and_leaves_other_texts) {
    EXPECT_EQ(report::format_value(QVariant(2500), QStringLiteral("###,###")), QStringLiteral("2,500"));
    EXPECT_EQ(report::format_value(QVariant(QStringLiteral("2500.25")), QStringLiteral("###,###.##")),
              QStringLiteral("2,500.25"));
    // The slashes keep this from being a number, so the date passes through although the pattern
    // groups digits.
    EXPECT_EQ(report::format_value(QVariant(QStringLiteral("1402/05/01")), QStringLiteral("###,###")),
              QStringLiteral("1402/05/01"));
    // An unset value prints as nothing even where the pattern forces digits; a zero under this
    // same pattern gives 0.0.
    EXPECT_EQ(report::format_value(QVariant(), QStringLiteral("###,##0.0#")), QString());
    EXPECT_EQ(report::format_value(QVariant(0), QStringLiteral("###,###")), QString());
}

// Figures of many places and large magnitudes come out as the decimals they
// are, whether held as a decimal, written as decimal text or summed: no digit
// of a binary fraction shows at the ninth place.
TEST(format_value, keeps_exact_decimals_to_the_last_place_of_the_pattern) {
    // The text with 27 digits is far beyond the 17 or so a double can hold, so it comes out right
    // only if it is not turned into one. At the ninth place 0.0000000005 rounds up to 0.000000001,
    // while 0.0000000004 rounds to zero and so prints nothing.
    const struct {
        QVariant value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {db::decimal::from_text(u"949090.90910000000000").to_variant(), "###,###.#########", "949,090.9091"},
        {QStringLiteral("949090.9091"), "###,###.#########", "949,090.9091"},
        {QStringLiteral("711818.181825"), "###,###.#########", "711,818.181825"},
        {db::decimal::from_text(u"711818.181825").to_variant(), "###,###.#######", "711,818.181825"},
        {db::decimal::from_text(u"-711818.1818255").to_variant(), "###,###.######", "-711,818.181826"},
        {QStringLiteral("123456789012345678.123456789"), "###,###.#########", "123,456,789,012,345,678.123456789"},
        {QStringLiteral("0.0000000005"), "###,###.#########", "0.000000001"},
        {QStringLiteral("0.0000000004"), "###,###.#########", ""},
        {db::decimal::from_text(u"2.345").to_variant(), "0.00", "2.35"},
        {949090.9091, "###,###.#########", "949,090.9091"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::format_value(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " under " << c.pattern;
}

}  // namespace

namespace {

// A number the embedded database hands over as a double is shown as its
// plain digits at every size a figure has, with or without a pattern.
TEST(format_value, a_double_from_a_millionth_to_a_thousand_billion_is_never_in_exponent_form) {
    // The usual shortest form of a double turns to an exponent below 0.0001, where 0.000054
    // becomes 5.4e-05, and again for large values such as 1e15.
    const struct {
        double value;
        const char* plain;
    } cases[] = {{0.000001, "0.000001"}, {0.000054, "0.000054"}, {0.000027, "0.000027"}, {0.5, "0.5"},
                 {1234.125, "1234.125"},  {1e10, "10000000000"},  {1e15, "1000000000000000"},
                 {-0.00003, "-0.00003"}};
    for (const auto& c : cases) {
        const QString shown = report::format_value(QVariant(c.value), QString());
        EXPECT_EQ(shown, QString::fromLatin1(c.plain)) << c.value;
        EXPECT_FALSE(shown.contains(QLatin1Char('e'), Qt::CaseInsensitive)) << c.value;
        // Six places are enough to show the smallest case, a millionth.
        EXPECT_FALSE(report::format_value(QVariant(c.value), QStringLiteral("###,###.######"))
                         .contains(QLatin1Char('e'), Qt::CaseInsensitive))
            << c.value;
    }
}

}  // namespace
