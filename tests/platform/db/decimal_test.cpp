/*
 * Checks exact decimal arithmetic, first in memory and then through a database. The in-memory
 * tests build values from text with d() and compare results as text or by value; the largest one
 * runs each operation a second time on plain big integers (reference and its helpers) and expects
 * the same digits. The decimal_db_test cases write decimals as bound variants into a fresh amounts
 * table and read them back with from_variant. What they expect depends on the back end: postgres
 * keeps each digit, the embedded database keeps a double.
 */
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

#include <limits>

using db::decimal;
using test_support::db_test;

namespace {

// Takes ASCII text only, since it is read as Latin-1. Malformed text throws out of from_text, so a
// mistyped fixture ends its test instead of turning into a zero.
decimal d(const char* text) {
    return decimal::from_text(QString::fromLatin1(text));
}

TEST(decimal, parses_and_writes_plain_text) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},           {"-12.50", "-12.50"}, {"+7", "7"},         {".5", "0.5"},
        {" 3.000 ", "3.000"}, {"1e+14", "100000000000000"},            {"1.25e-3", "0.00125"},
        {"-0.001", "-0.001"}, {"99999999999999.999999", "99999999999999.999999"},
        {"999999999999999999999999999.999", "999999999999999999999999999.999"},
        // Either side of the widths a machine integer holds.
        {"000123456789012345678", "123456789012345678"}, {"1234567890123456789", "1234567890123456789"},
        {"-18446744073709551615", "-18446744073709551615"}, {"18446744073709551616", "18446744073709551616"},
        {"1844674407370955161.6", "1844674407370955161.6"}, {"1e-70", "0.0000000000000000000000000000000000000000000000000000000000000000000001"},
    };
    // The text carries the number of places as well as the value: " 3.000 " must come back as
    // "3.000", although 3.000 and 3 compare equal. Comparing decimals here would miss a lost
    // trailing zero.
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).to_string(), QString::fromLatin1(c.out)) << c.in;
    // Read as UTF-8, unlike the table above, because the last entry is written in Persian digits,
    // which must be refused although Unicode counts them as digits. parse() reports bad text
    // through its result, while from_text() throws for it.
    for (const char* bad : {"", "-", ".", "1.2.3", "12a", "1e", "e5", "1e99999", "۱۲"})
        EXPECT_FALSE(decimal::parse(QString::fromUtf8(bad))) << bad;
    EXPECT_THROW(d("abc"), db::db_exception);
}

TEST(decimal, rounds_half_away_from_zero) {
    const struct {
        const char* in;
        int scale;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"-2.344", 2, "-2.34"},
        {"0.5", 0, "1"},      {"-0.5", 0, "-1"},      {"1.5", 2, "1.50"},   {"0.0049", 2, "0.00"},
        {"12345.6789", 3, "12345.679"}, {"0.0049", 3, "0.005"}, {"-000.0150", 2, "-0.02"},
        // Scales past the powers of ten kept at hand.
        {"1e-70", 0, "0"}, {"-5e-65", 64, "-0.0000000000000000000000000000000000000000000000000000000000000001"}, {"2.5", 66, "2.500000000000000000000000000000000000000000000000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).to_string(c.scale), QString::fromLatin1(c.out)) << c.in << " to " << c.scale;
}

TEST(decimal, arithmetic_is_exact) {
    // Comparison goes by value, whatever the number of places: 12.5 and 12.50 are equal, and the
    // quotient -7.5 / 2.5 equals -3 however many zeros it carries.
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ((d("0.1") + d("0.2")).to_string(), QStringLiteral("0.3"));
    EXPECT_EQ(d("1250.125") * 3, d("3750.375"));
    EXPECT_EQ((d("1250.125") * 3).to_string(2), QStringLiteral("3750.38"));
    EXPECT_EQ(d("10") - d("0.001"), d("9.999"));
    // A third has no finite decimal form, so the quotient is cut off at some place; the check
    // looks at four places only and so does not depend on where.
    EXPECT_EQ((d("1") / 3).to_string(4), QStringLiteral("0.3333"));
    EXPECT_EQ((d("2") / 3).to_string(4), QStringLiteral("0.6667"));
    EXPECT_EQ(d("-7.5") / d("2.5"), -3);
    EXPECT_THROW(d("1") / 0, db::db_exception);
    EXPECT_TRUE(d("12.5") == d("12.50"));
    EXPECT_TRUE(d("-1") < d("0.001"));
    // to_int64 drops the fraction toward zero, so -3.7 gives -3 and not -4. A variant's toInt()
    // behaves differently: it rounds, and 2.5 becomes 3 in variants_read_and_convert.
    EXPECT_EQ(d("-3.7").to_int64(), -3);
    EXPECT_EQ(d("-3.7").abs(), d("3.7"));
}

TEST(decimal, sum_of_a_hundred_thousand_three_decimal_amounts_is_exact) {
    // Amounts read as text, as a form or the server hands them over.
    decimal sum;
    // The thousandths are padded to three digits, so i = 7 gives "7.007"; without the padding it
    // would read "7.7" and the expected total would not hold. The byte array behind constData()
    // lives until the end of the statement, long enough for d() to read it.
    for (int i = 1; i <= 100000; ++i)
        sum += d(QStringLiteral("%1.%2").arg(i).arg(i % 1000, 3, 10, QLatin1Char('0')).toLatin1().constData());
    // The whole parts add to 100000 * 100001 / 2 = 5000050000; the thousandths repeat
    // 0..999 a hundred times, 100 * 499500 / 1000 = 49950.
    EXPECT_EQ(sum.to_string(), QStringLiteral("5000099950.000"));
}

// A null variant and an empty string both count as zero here, although parse() refuses empty text;
// other text that is no number still throws. to_variant drops the trailing zero of 2.50 when shown
// as text, so places are not to be relied on after that route.
TEST(decimal, variants_read_and_convert) {
    EXPECT_EQ(decimal::from_variant(QVariant()), 0);
    EXPECT_EQ(decimal::from_variant(QVariant(42)), 42);
    EXPECT_EQ(decimal::from_variant(QVariant(qlonglong(-5))), -5);
    EXPECT_EQ(decimal::from_variant(QVariant(12.345)), d("12.345"));
    EXPECT_EQ(decimal::from_variant(QVariant(0.1 + 0.2)), d("0.30000000000000004")) << "the double's own digits";
    EXPECT_EQ(decimal::from_variant(QVariant(QStringLiteral("7.25"))), d("7.25"));
    EXPECT_EQ(decimal::from_variant(QVariant(QString())), 0);
    const QVariant v = d("2.50").to_variant();
    EXPECT_EQ(decimal::from_variant(v), d("2.5"));
    EXPECT_EQ(v.toString(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 2.5);
    EXPECT_EQ(v.toInt(), 3);
    EXPECT_EQ(v.toLongLong(), 3);
    EXPECT_THROW(decimal::from_variant(QVariant(QStringLiteral("x"))), db::db_exception);
}

// Either side of what a machine integer holds, a copy is the same value
// and stands apart from its original; a variant holds a decimal in place,
// so a read row of amounts costs no allocation an amount.
TEST(decimal, copies_stand_apart_and_a_variant_holds_a_decimal_in_place) {
    // 922337203685477.5807 is 2^63 - 1 ten-thousandths, so adding 0.5, which is 5000 of them,
    // carries the copy past a 64-bit integer while the original must stay as it was. The next
    // value is 2^63 itself, already past the limit before anything is added.
    for (const char* text : {"0", "-12.50", "922337203685477.5807", "9223372036854775808",
                             "-123456789012345678901234567890.5"}) {
        const decimal a = d(text);
        decimal copy = a;
        EXPECT_EQ(copy.to_string(), a.to_string()) << text;
        copy += d("0.5");
        EXPECT_EQ(a, d(text)) << text << ": the original changed with its copy";
        EXPECT_EQ(copy, d(text) + d("0.5")) << text;
        decimal assigned;
        assigned = a;
        // Self-assignment must leave the value intact; an assignment that released its own storage
        // before copying would lose it here, most likely for the values too wide for a machine
        // integer.
        assigned = assigned;
        EXPECT_EQ(assigned, a) << text;
        const decimal moved = std::move(assigned);
        EXPECT_EQ(moved.to_string(), a.to_string()) << text;
        const QVariant v = a.to_variant();
        const QVariant w = v;
        EXPECT_EQ(w.value<decimal>().to_string(), a.to_string()) << text;
        // is_shared is an internal flag of QVariant, set when the value sits in a separately
        // allocated block shared between copies. It turns true if decimal grows too large for the
        // variant's own storage, so a new member in decimal can fail this line.
        EXPECT_FALSE(v.data_ptr().is_shared) << text;
    }
}

// A plain reference on the big integer alone: units and places, every
// operation written the long way. Values either side of what a machine
// integer holds must give the same results as it.
struct reference {
    // The value is units / 10^scale: units -25 with scale 2 stand for -0.25.
    decimal::integer units;
    int scale;
};

// n must not be negative: the cast would turn -1 into an enormous exponent. Callers keep to this
// by subtracting the smaller scale from the larger.
decimal::integer ten_to(int n) { return boost::multiprecision::pow(decimal::integer(10), static_cast<unsigned>(n)); }

// Works on the digits without their sign and puts the minus on last, so zero never gets one. For
// units -1 at scale 3, "1" is padded to "0001", the point makes it "0.001" and the sign "-0.001".
// Padding to scale + 1 digits guarantees a digit before the point.
QString reference_text(const reference& r) {
    std::string digits = decimal::integer(boost::multiprecision::abs(r.units)).str();
    if (static_cast<int>(digits.size()) <= r.scale)
        digits.insert(0, static_cast<size_t>(r.scale + 1) - digits.size(), '0');
    if (r.scale > 0)
        digits.insert(digits.size() - static_cast<size_t>(r.scale), 1, '.');
    if (r.units.sign() < 0)
        digits.insert(0, 1, '-');
    return QString::fromStdString(digits);
}

// Big integer division truncates toward zero, so the quotient is moved one step outward when the
// remainder is more than half the divisor, or exactly half and the mode asks for it. For -25 / 10,
// q is -2 and r is -5, a tie: half-even keeps the even -2, half away from zero gives -3. b must
// not be zero.
decimal::integer reference_divide(const decimal::integer& a, const decimal::integer& b, bool half_even) {
    decimal::integer q = a / b;
    const decimal::integer r = a - q * b;
    const decimal::integer twice = 2 * boost::multiprecision::abs(r);
    const decimal::integer divisor = boost::multiprecision::abs(b);
    // Parity is taken from the absolute quotient, because -13 % 2 is -1 and would not equal 1.
    const bool odd = boost::multiprecision::abs(q) % 2 == 1;
    // The direction comes from the operands' signs, not from q, which may be 0: for -1 / 2,
    // rounding away from zero must still give -1.
    if (!r.is_zero() && (twice > divisor || (twice == divisor && (!half_even || odd))))
        q += a.sign() * b.sign();
    return q;
}

// Going to more places only multiplies and is exact; going to fewer divides and rounds once.
reference reference_round(const reference& a, int scale, bool half_even) {
    if (scale >= a.scale)
        return {a.units * ten_to(scale - a.scale), scale};
    return {reference_divide(a.units, ten_to(a.scale - scale), half_even), scale};
}

std::pair<decimal::integer, decimal::integer> aligned(const reference& a, const reference& b) {
    const int s = std::max(a.scale, b.scale);
    return {a.units * ten_to(s - a.scale), b.units * ten_to(s - b.scale)};
}

TEST(decimal, machine_integer_values_match_the_big_integer_across_the_boundaries) {
    const struct {
        const char* units;
        int scale;
    } values[] = {
        {"0", 0},
        {"1", 0},
        {"-1", 3},
        {"5", 1},
        {"-25", 2},
        {"125", 3},
        {"-135", 2},
        {"3037000499", 0},  // about the square root of 2^63
        {"-3037000500", 3},
        {"12345678901234567", 6},
        {"999999999999999999", 18},  // 10^18 - 1
        {"1000000000000000000", 6},  // 10^18
        {"-1000000000000000001", 4},
        {"4611686018427387904", 0},  // 2^62
        {"9223372036854775805", 1},  // a tie just below 2^63
        {"9223372036854775807", 0},  // 2^63 - 1
        {"-9223372036854775807", 2},
        {"-9223372036854775808", 0},  // -2^63
        {"-9223372036854775808", 5},
        {"9223372036854775808", 0},   // 2^63: past the machine integer
        {"-9223372036854775809", 6},
        {"18446744073709551616", 2},  // 2^64
        {"-5000000000000000000", 19},
        {"4999999999999999999", 21},  // a quotient's places, and more
        {"-123456789012345", 25},
        {"9223372036854775807", 38},
        {"7", 40},
        {"170141183460469231731687303715884105727", 3},  // 2^127 - 1
        {"-170141183460469231731687303715884105729", 0},
    };
    std::vector<std::pair<decimal, reference>> all;
    for (const auto& v : values) {
        const decimal::integer units(v.units);
        // Both sides start from the same units and scale, so a mismatch further down comes from
        // the operation and not from reading the value.
        all.push_back({decimal(units, v.scale), reference{units, v.scale}});
    }
    for (const auto& [x, rx] : all) {
        const QString text = reference_text(rx);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(x.to_string(), text);
        EXPECT_EQ(x.scale(), rx.scale);
        EXPECT_EQ(x.sign(), rx.units.sign());
        EXPECT_EQ(x.is_zero(), rx.units.is_zero());
        EXPECT_EQ(decimal::from_text(text).to_string(), text);
        // Negating -2^63 is the case to watch: 2^63 does not fit the 64-bit integer that held the
        // original.
        EXPECT_EQ((-x).to_string(), reference_text({-rx.units, rx.scale}));
        // Truncates toward zero, as to_int64 does. Both ends of the range are allowed: -2^63
        // converts, while 2^63 must throw instead of wrapping round.
        const decimal::integer whole = rx.units / ten_to(rx.scale);
        if (whole >= std::numeric_limits<qint64>::min() && whole <= std::numeric_limits<qint64>::max())
            EXPECT_EQ(x.to_int64(), whole.convert_to<qint64>());
        else
            EXPECT_THROW(x.to_int64(), db::db_exception);
        for (int scale : {0, 1, 2, 3, 4, 5, 6, 18, 19, 20, 25}) {
            EXPECT_EQ(x.rounded(scale).to_string(), reference_text(reference_round(rx, scale, false))) << scale;
            EXPECT_EQ(x.rounded_half_even(scale).to_string(), reference_text(reference_round(rx, scale, true))) << scale;
        }
        // Each ordered pair is tried, a value with itself included, so both subtraction orders and
        // mixed pairs of small and large values are covered. 3037000499 squared still fits 64
        // bits, 3037000500 squared does not.
        for (const auto& [y, ry] : all) {
            SCOPED_TRACE(reference_text(ry).toStdString());
            const auto [ux, uy] = aligned(rx, ry);
            // A sum or difference carries the larger of the two scales and a product carries their
            // sum. The comparison is of text, so a right value with a wrong number of places fails
            // too.
            const int s = std::max(rx.scale, ry.scale);
            EXPECT_EQ((x + y).to_string(), reference_text({ux + uy, s}));
            EXPECT_EQ((x - y).to_string(), reference_text({ux - uy, s}));
            EXPECT_EQ((x * y).to_string(), reference_text({rx.units * ry.units, rx.scale + ry.scale}));
            EXPECT_EQ(x == y, ux == uy);
            EXPECT_EQ(x < y, ux < uy);
            EXPECT_EQ(x > y, ux > uy);
            if (!ry.units.is_zero()) {
                // The quotient has at least division_scale places, and more when the dividend has
                // more. That keeps the power of ten below from going negative. If q were 4, 0.5 /
                // -0.25 would be 5 * 10^(4+2-1) / -25 = -20000, which is -2.0000.
                const int q = std::max(decimal::division_scale, rx.scale);
                EXPECT_EQ((x / y).to_string(),
                          reference_text({reference_divide(rx.units * ten_to(q + ry.scale - rx.scale), ry.units, false), q}));
            }
        }
    }
}

// Only an exact half looks at the neighbour: 2.345 goes to 2.34 and 2.355 to 2.36, but 2.3451 is
// past the half and goes to 2.35. A negative value that rounds to nothing is written "0", without
// a sign. The last entries have units past 64 bits, some with results that fit again.
TEST(decimal, half_even_rounding_takes_a_tie_to_the_even_neighbour) {
    const struct {
        const char* in;
        int scale;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.34"}, {"2.355", 2, "2.36"}, {"-2.345", 2, "-2.34"}, {"-2.355", 2, "-2.36"},
        {"0.5", 0, "0"},      {"1.5", 0, "2"},      {"-0.5", 0, "0"},      {"2.3451", 2, "2.35"},
        {"7", 2, "7.00"},     {"-1.05", 1, "-1.0"}, {"922337203685477580.75", 1, "922337203685477580.8"},
        {"9223372036854775806.5", 0, "9223372036854775806"}, {"-9223372036854775808.5", 0, "-9223372036854775808"}, {"-92233720368547758087.5", 0, "-92233720368547758088"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).rounded_half_even(c.scale).to_string(), QString::fromLatin1(c.out)) << c.in << " to " << c.scale;
}

class decimal_db_test : public db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        const db::dialect& s = conn().sql();
        // The scales set the widest fixtures: numeric(20, 6) leaves 14 digits before the point and
        // numeric(30, 3) leaves 27. Tests insert only the columns they need, so the amount columns
        // have to accept being left out.
        conn().exec_direct(QStringLiteral("CREATE TABLE amounts (") +
                           QStringList{s.column_sql(QStringLiteral("serial"), db::types::int_(), false, 0),
                                       s.column_sql(QStringLiteral("a6"), db::types::numeric(20, 6), true, {}),
                                       s.column_sql(QStringLiteral("a3"), db::types::numeric(30, 3), true, {}),
                                       s.column_sql(QStringLiteral("m"), db::types::money(), true, {})}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
    }
    // Tells which expectation applies: the written digits themselves, or what is left of them
    // after a trip through a double.
    bool exact_backend() const { return settings().kind == db::backend::postgres; }
};

// The widest values keep every digit on the server; on the embedded database
// they keep their first 15 significant digits, which is what both back ends
// store alike.
TEST_F(decimal_db_test, extreme_values_round_trip) {
    const struct {
        const char* a6;
        const char* a3;
    } cases[] = {
        {"99999999999999.999999", "999999999999999999999999999.999"},
        {"-99999999999999.999999", "-999999999999999999999999999.999"},
        {"0.000001", "0.001"},
        {"-0.000001", "-0.001"},
        {"0", "0"},
        {"12345678.123456", "123456789012.345"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a6, a3) VALUES (?, ?, ?)"),
                    {++serial, d(c.a6).to_variant(), d(c.a3).to_variant()});
        db::row_set rows = conn().query(QStringLiteral("SELECT a6, a3 FROM amounts WHERE serial = ?"), {serial});
        const decimal a6 = decimal::from_variant(rows.field(0));
        const decimal a3 = decimal::from_variant(rows.field(1));
        if (exact_backend()) {
            // The server writes every place of the column's scale.
            EXPECT_EQ(a6.to_string(), d(c.a6).to_string(6));
            EXPECT_EQ(a3.to_string(), d(c.a3).to_string(3));
            EXPECT_EQ(rows.field(0).value<decimal>().to_string(), d(c.a6).to_string(6)) << "no double on the way";
        } else {
            // The expected value takes the same trip through a double as the stored one. Doubles
            // near 10^14 lie 1/64 apart, so 99999999999999.999999 becomes 100000000000000 here.
            EXPECT_EQ(a6, decimal::from_double(d(c.a6).to_double())) << c.a6;
            EXPECT_EQ(a3, decimal::from_double(d(c.a3).to_double())) << c.a3;
        }
    }
}

// A double is taken as its shortest round-trip decimal: what was written
// when it had up to 15 significant digits, every digit the double holds when
// it had more, none invented.
TEST(decimal, a_double_is_its_shortest_round_trip_decimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"}, {-2.25, "-2.25"}, {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"}, {0.00015, "0.00015"}, {1e-5, "0.00001"}, {-0.0, "0"}, {1500, "1500"},
        {1e14 + 0.5, "100000000000000.5"}, {99999999999999.9, "99999999999999.9"},
        {123456789012.34, "123456789012.34"}, {999999999999999.0, "999999999999999"},
        {9007199254740993.0, "9007199254740992"}, {2.675, "2.675"}, {-1234.5678, "-1234.5678"},
        {12345678901234.123456, "12345678901234.123"}, {1234567890.123456, "1234567890.123456"},
        {0.123456789, "0.123456789"}, {1e300, "1e300"},
    };
    for (const auto& c : cases) {
        const decimal read = decimal::from_double(c.value);
        EXPECT_EQ(read, d(c.text)) << c.text << " read as " << read.to_string().toStdString();
        // The digits must also lead back to the very same double, so none that matters was
        // dropped. -0.0 passes because it compares equal to 0.0; its sign is not kept.
        EXPECT_EQ(read.to_double(), c.value) << c.text;
    }
}

TEST_F(decimal_db_test, within_fifteen_digits_both_back_ends_store_the_same) {
    // None of these has more than 15 significant digits, so a double gives each back unchanged and
    // one expectation serves both back ends. Four of them exceed 0.05; only -0.000123 does not,
    // hence the count at the end.
    const char* values[] = {"1234567.123456", "-0.000123", "98765432109.123", "0.1", "5"};
    int serial = 0;
    for (const char* v : values) {
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a6) VALUES (?, ?)"), {++serial, d(v).to_variant()});
        const decimal back = decimal::from_variant(
            conn().scalar(QStringLiteral("SELECT a6 FROM amounts WHERE serial = ?"), {serial}));
        EXPECT_EQ(back, d(v)) << v;
    }
    // Bound decimals compare as numbers in statements on both back ends.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM amounts WHERE a6 > ?"), {d("0.05").to_variant()}).toInt(), 4);
}

TEST_F(decimal_db_test, sum_in_the_database_is_exact) {
    db::transaction tx(conn());
    db::statement insert(conn(), QStringLiteral("INSERT INTO amounts (serial, a3) VALUES (?, ?)"));
    decimal expected;
    for (int i = 1; i <= 20000; ++i) {
        // Built from units, without text: i = 1 gives 1.001 and i = 20000 gives 20020.000, so the
        // total is 200210010.000.
        const decimal amount(decimal::integer(i) * 1001, 3);
        expected += amount;
        insert.exec({i, amount.to_variant()});
    }
    tx.commit();
    // Adding the rows up here checks what was stored; the statement's own sum(a3) below checks the
    // database's addition. If only the second fails, the stored amounts are right and the summing
    // is not.
    decimal read_sum;
    for (const auto& row : conn().query(QStringLiteral("SELECT a3 FROM amounts")).rows())
        read_sum += decimal::from_variant(row.at(0));
    EXPECT_EQ(read_sum, expected);
    const decimal server_sum = decimal::from_variant(conn().scalar(QStringLiteral("SELECT sum(a3) FROM amounts")));
    EXPECT_EQ(server_sum, expected);
}

}  // namespace
