/*
 * Checks how the totals code turns text into figures and figures back into text. Reading is
 * lenient and falls back to zero, display goes through number pictures, and computations round by
 * a rule of their own. Most expected values are built with d() and compared as decimals, so how a
 * figure is written does not matter there.
 */
#include "viewers/totals/figures.h"

#include "platform/db/decimal_text.h"

#include <gtest/gtest.h>

using namespace viewers::totals;

namespace {

db::decimal d(const char* text) { return db::decimal::from_text(QString::fromUtf8(text)); }

TEST(figures, a_number_is_read_from_the_longest_leading_number_of_its_text) {
    // Blanks, tabs, line breaks and grouping commas are passed over, so "1 2" joins to 12, while a
    // letter or a second point ends the number. An incomplete exponent is dropped and the digits
    // before it are kept; text without digits gives 0 and no failure.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"1,000,000", "1000000"},  // the cells hold what their pictures show
        {" 12.5kg", "12.5"},
        {"-3", "-3"},
        {"+.5", "0.5"},
        {"\t1 2\n3", "123"},
        {"1e3", "1000"},
        {"2.5E-1", "0.25"},
        {"1e", "1"},
        {"1e99999", "1"},  // an exponent of more than three digits is not taken
        {"1.2.3", "1.2"},
        {"۱۲۳", "123"},
        {"", "0"},
        {"abc", "0"},
        {"-", "0"},
        {".", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_number(QString::fromUtf8(c.text)), d(c.value)) << c.text;
}

TEST(figures, signed_text_puts_a_blank_before_a_figure_that_is_not_negative) {
    EXPECT_EQ(signed_text(qint64(77)), QStringLiteral(" 77"));
    EXPECT_EQ(signed_text(qint64(0)), QStringLiteral(" 0"));
    EXPECT_EQ(signed_text(qint64(-3)), QStringLiteral("-3"));
    // The decimal form also drops trailing zeros, so 2.50 becomes 2.5 behind its blank.
    EXPECT_EQ(signed_text(d("2.50")), QStringLiteral(" 2.5"));
    EXPECT_EQ(signed_text(d("-1234567.25")), QStringLiteral("-1234567.25"));
}

TEST(figures, a_picture_groups_rounds_half_away_from_zero_and_hides_a_zero_of_hashes) {
    // The picture is held by reference, so it has to name an object that outlives the table, as
    // the pictures constants do.
    const struct {
        const char* figure;
        const QString& picture;
        const char* shown;
    } cases[] = {
        {"0", pictures::whole, ""},
        {"0", pictures::quantity_total, "0.0"},
        {"15.5", pictures::quantity_total, "15.5"},
        {"1234567.5", pictures::whole, "1,234,568"},
        {"2.5", pictures::whole, "3"},
        {"-2.5", pictures::whole, "-3"},
        {"-40000.00000", pictures::whole, "-40,000"},
        {"111111.03", pictures::addition, "111,111"},
        {"0.5", pictures::quantity, "0.5"},
        {"1234.125", pictures::quantity, "1,234.13"},
        {"12.25", pictures::carton, "12.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictured(d(c.figure), c.picture), QString::fromUtf8(c.shown)) << c.figure << " " << c.picture.toStdString();
}

// The expected text comes from db::formatted_text, so the two formatters are held to each other.
// The figures sit around the grouping steps, such as 999 and 1000, in both signs, and the plain
// picture covers output without commas.
TEST(figures, a_whole_figure_through_hashes_alone_reads_as_the_general_picture_writes_it) {
    const QString plain = QStringLiteral("#####");
    const char* figures[] = {"0",      "7",       "-7",          "999",          "1000",        "-1000",
                             "123456", "1234567", "-12345678",   "1500500",      "999999999999", "-1000000000000",
                             "100",    "-100000", "123456789012345678", "-999999999999999999", "1000000000000000000"};
    for (const QString* picture : {&pictures::whole, &pictures::addition, &pictures::rate, &plain})
        for (const char* f : figures)
            EXPECT_EQ(pictured(d(f), *picture), db::formatted_text(d(f), *picture))
                << f << " " << picture->toStdString();
}

// This differs from display on purpose of the result: 2.5 is computed as 2 but pictured as 3, so
// the two roundings cannot replace each other. 2.451 lies above the half and goes up to 2.5.
TEST(figures, computations_round_an_exact_half_to_the_even_neighbour) {
    const struct {
        const char* figure;
        int places;
        const char* rounded;
    } cases[] = {
        {"2.5", 0, "2"}, {"3.5", 0, "4"}, {"-2.5", 0, "-2"}, {"-3.5", 0, "-4"},
        {"2.45", 1, "2.4"}, {"2.55", 1, "2.6"}, {"2.451", 1, "2.5"}, {"333.335", 2, "333.34"},
        {"333.325", 2, "333.32"}, {"7", 0, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_even(d(c.figure), c.places), d(c.rounded)) << c.figure;
}

TEST(figures, a_figure_is_blue_above_zero_and_red_otherwise) {
    EXPECT_EQ(sign_colour(d("0.01")), QColor(0, 0, 255));
    EXPECT_EQ(sign_colour(d("0")), QColor(255, 0, 0));
    EXPECT_EQ(sign_colour(d("-5")), QColor(255, 0, 0));
}

// The comparison is on the trimmed text, not on the value, which is why 0.00 stays visible.
TEST(figures, only_a_stored_text_of_exactly_zero_shows_empty) {
    EXPECT_EQ(blank_zero(QStringLiteral(" 0 ")), QString());
    EXPECT_EQ(blank_zero(QStringLiteral("0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(blank_zero(QStringLiteral(" C1 ")), QStringLiteral("C1"));
}

}  // namespace
