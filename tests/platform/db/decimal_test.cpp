#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

using db::decimal;
using test_support::db_test;

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).to_string(), QString::fromLatin1(c.out)) << c.in;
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
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ((d("0.1") + d("0.2")).to_string(), QStringLiteral("0.3"));
    EXPECT_EQ(d("1250.125") * 3, d("3750.375"));
    EXPECT_EQ((d("1250.125") * 3).to_string(2), QStringLiteral("3750.38"));
    EXPECT_EQ(d("10") - d("0.001"), d("9.999"));
    EXPECT_EQ((d("1") / 3).to_string(4), QStringLiteral("0.3333"));
    EXPECT_EQ((d("2") / 3).to_string(4), QStringLiteral("0.6667"));
    EXPECT_EQ(d("-7.5") / d("2.5"), -3);
    EXPECT_THROW(d("1") / 0, db::db_exception);
    EXPECT_TRUE(d("12.5") == d("12.50"));
    EXPECT_TRUE(d("-1") < d("0.001"));
    EXPECT_EQ(d("-3.7").to_int64(), -3);
    EXPECT_EQ(d("-3.7").abs(), d("3.7"));
}

TEST(decimal, sum_of_a_hundred_thousand_three_decimal_amounts_is_exact) {
    // Amounts read as text, as a form or the server hands them over.
    decimal sum;
    for (int i = 1; i <= 100000; ++i)
        sum += d(QStringLiteral("%1.%2").arg(i).arg(i % 1000, 3, 10, QLatin1Char('0')).toLatin1().constData());
    // The whole parts add to 100000 * 100001 / 2 = 5000050000; the thousandths repeat
    // 0..999 a hundred times, 100 * 499500 / 1000 = 49950.
    EXPECT_EQ(sum.to_string(), QStringLiteral("5000099950.000"));
}

TEST(decimal, variants_read_and_convert) {
    EXPECT_EQ(decimal::from_variant(QVariant()), 0);
    EXPECT_EQ(decimal::from_variant(QVariant(42)), 42);
    EXPECT_EQ(decimal::from_variant(QVariant(qlonglong(-5))), -5);
    EXPECT_EQ(decimal::from_variant(QVariant(12.345)), d("12.345"));
    EXPECT_EQ(decimal::from_variant(QVariant(0.1 + 0.2)), d("0.3"));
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

class decimal_db_test : public db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        const db::dialect& s = conn().sql();
        conn().exec_direct(QStringLiteral("CREATE TABLE amounts (") +
                           QStringList{s.column_sql(QStringLiteral("serial"), db::types::int_(), false, 0),
                                       s.column_sql(QStringLiteral("a6"), db::types::numeric(20, 6), true, {}),
                                       s.column_sql(QStringLiteral("a3"), db::types::numeric(30, 3), true, {}),
                                       s.column_sql(QStringLiteral("m"), db::types::money(), true, {})}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
    }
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
            EXPECT_EQ(a6, decimal::from_double(d(c.a6).to_double())) << c.a6;
            EXPECT_EQ(a3, decimal::from_double(d(c.a3).to_double())) << c.a3;
        }
    }
}

TEST_F(decimal_db_test, within_fifteen_digits_both_back_ends_store_the_same) {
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
        const decimal amount(decimal::integer(i) * 1001, 3);
        expected += amount;
        insert.exec({i, amount.to_variant()});
    }
    tx.commit();
    decimal read_sum;
    for (const auto& row : conn().query(QStringLiteral("SELECT a3 FROM amounts")).rows())
        read_sum += decimal::from_variant(row.at(0));
    EXPECT_EQ(read_sum, expected);
    const decimal server_sum = decimal::from_variant(conn().scalar(QStringLiteral("SELECT sum(a3) FROM amounts")));
    // The embedded database adds REALs: within its 15 digits after rounding.
    EXPECT_EQ(server_sum.rounded(3), expected);
}

}  // namespace
