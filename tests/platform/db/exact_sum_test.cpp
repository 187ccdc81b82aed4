#include "platform/db/decimal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <map>

using db::decimal;
using test_support::db_test;

namespace {

decimal d(const char* text) {
    return decimal::from_text(QString::fromLatin1(text));
}

// 10^-places, exactly.
decimal unit(int places) {
    return decimal(decimal::integer(1), places);
}

// What a back end keeps of a written value: the server every declared
// digit, the embedded database the double nearest to it.
decimal kept(const decimal& v, db::backend kind) {
    return kind == db::backend::postgres ? v : decimal::from_double(v.to_double());
}

class exact_sum_test : public db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        const db::dialect& s = conn().sql();
        conn().exec_direct(QStringLiteral("CREATE TABLE amounts (") +
                           QStringList{s.column_sql(QStringLiteral("serial"), db::types::int_(), false, 0),
                                       s.column_sql(QStringLiteral("grp"), db::types::int_(), false, 0),
                                       s.column_sql(QStringLiteral("a2"), db::types::numeric(15, 2), true, {}),
                                       s.column_sql(QStringLiteral("a6"), db::types::numeric(20, 6), true, {}),
                                       s.column_sql(QStringLiteral("q"), db::types::numeric(15, 4), true, {}),
                                       s.column_sql(QStringLiteral("rate"), db::types::numeric(20, 6), true, {})}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
    }
    decimal number(const QString& sql) { return decimal::from_variant(conn().scalar(sql)); }
};

// An amount of `magnitude` (a power of ten) with `places` decimals and a
// random sign, from a fixed generator so a failure repeats.
decimal amount(QRandomGenerator& g, int magnitude, int places) {
    const qint64 whole = static_cast<qint64>(g.bounded(1.0) * std::pow(10.0, magnitude));
    const qint64 fraction = static_cast<qint64>(g.bounded(static_cast<quint32>(std::pow(10.0, places))));
    decimal v = decimal(whole) + decimal(decimal::integer(fraction), places);
    return g.bounded(3) == 0 ? -v : v;
}

// 2,000 amounts a magnitude, every tenth one NULL, summed, totalled and
// averaged by statements: the exact sum of what the back end keeps, digit
// for digit, on both back ends.
TEST_F(exact_sum_test, sums_of_large_amounts_are_exact_digit_for_digit) {
    const db::backend kind = settings().kind;
    for (int magnitude = 9; magnitude <= 13; ++magnitude) {
        SCOPED_TRACE(magnitude);
        conn().exec(QStringLiteral("DELETE FROM amounts"));
        QRandomGenerator g(static_cast<quint32>(magnitude));
        decimal sum2, sum6;
        std::map<int, decimal> by_group;
        int counted = 0;
        {
            db::transaction tx(conn());
            db::statement insert(conn(), QStringLiteral("INSERT INTO amounts (serial, grp, a2, a6) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < 2000; ++i) {
                if (i % 10 == 7) {
                    insert.exec({i, i % 5, QVariant(), QVariant()});
                    continue;
                }
                const decimal a2 = amount(g, magnitude, 2);
                const decimal a6 = amount(g, magnitude, 6);
                insert.exec({i, i % 5, a2.to_variant(), a6.to_variant()});
                sum2 += kept(a2, kind);
                sum6 += kept(a6, kind);
                by_group[i % 5] += kept(a2, kind);
                ++counted;
            }
            tx.commit();
        }
        EXPECT_EQ(number(QStringLiteral("SELECT sum(a2) FROM amounts")), sum2);
        EXPECT_EQ(number(QStringLiteral("SELECT sum(a6) FROM amounts")), sum6);
        EXPECT_EQ(number(QStringLiteral("SELECT sum(a2 + 0) FROM amounts")), sum2) << "an expression of one column";
        EXPECT_EQ(number(QStringLiteral("SELECT coalesce(sum(a2), 0) FROM amounts")), sum2);
        // The average to the places the server divides with: the same value
        // wherever it is taken, within half of the column's last place.
        const decimal avg = number(QStringLiteral("SELECT avg(a2) FROM amounts"));
        const decimal exact_avg = sum2.divided(decimal(counted), 30);
        EXPECT_LT((avg - exact_avg).abs(), unit(2)) << avg.to_string().toStdString() << " against " << exact_avg.to_string().toStdString();
        EXPECT_EQ(avg.rounded(2), exact_avg.rounded(2));
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT grp, sum(a2) FROM amounts GROUP BY grp ORDER BY grp")).rows())
            EXPECT_EQ(decimal::from_variant(r.at(1)), by_group[r.at(0).toInt()]) << "group " << r.at(0).toInt();
    }
}

// What a numeric(15,2) amount of up to 15 significant digits is, each back
// end keeps as written: the sums are the same digits on both.
TEST_F(exact_sum_test, fifteen_digit_amounts_give_the_same_sum_on_both_back_ends) {
    const char* values[] = {"9999999999999.99", "-9999999999999.98", "1234567890123.45", "0.01", "-0.07",
                            "7777777777777.77", "8888888888888.88"};
    decimal expected;
    int serial = 0;
    for (int round = 0; round < 300; ++round)
        for (const char* v : values) {
            conn().exec(QStringLiteral("INSERT INTO amounts (serial, a2) VALUES (?, ?)"), {++serial, d(v).to_variant()});
            expected += d(v);
        }
    EXPECT_EQ(number(QStringLiteral("SELECT sum(a2) FROM amounts")), expected);
    if (settings().kind == db::backend::sqlite) {  // total() is the embedded database's own
        EXPECT_EQ(number(QStringLiteral("SELECT total(a2) FROM amounts")), expected);
    }
    EXPECT_EQ(expected.to_string(), QStringLiteral("5370370367037015.00")) << "the fixture is wider than a double";
}

// The kinds the built-ins give where they are exact.
TEST_F(exact_sum_test, empty_null_and_integer_sums_keep_their_kinds) {
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT sum(a2) FROM amounts")).isNull());
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT avg(a2) FROM amounts")).isNull());
    conn().exec(QStringLiteral("INSERT INTO amounts (serial, a2) VALUES (1, NULL)"));
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT sum(a2) FROM amounts")).isNull()) << "NULLs only";
    EXPECT_EQ(number(QStringLiteral("SELECT coalesce(sum(a2), 0) FROM amounts")), decimal(0));
    conn().exec(QStringLiteral("INSERT INTO amounts (serial, a2) VALUES (2, 5), (3, 7)"));
    const QVariant whole = conn().scalar(QStringLiteral("SELECT sum(serial) FROM amounts"));
    EXPECT_EQ(whole.toLongLong(), 6);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(a2) FROM amounts")), decimal(12));
    // An integer sum stays an integer: a quotient of two is integral as before.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT sum(serial) / 4 FROM amounts")).toLongLong(), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT avg(serial) FROM amounts")), decimal(2));
}

// Sums compare and order as numbers in the program's statements.
TEST_F(exact_sum_test, sums_compare_and_order_as_numbers) {
    const struct {
        int grp;
        const char* a2;
    } rows[] = {{1, "0.10"}, {1, "0.20"}, {2, "-0.30"}, {2, "0.05"}, {3, "1000.01"}, {3, "-0.01"}};
    int serial = 0;
    for (const auto& r : rows)
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, grp, a2) VALUES (?, ?, ?)"), {++serial, r.grp, d(r.a2).to_variant()});
    QStringList order;
    for (const QVariantList& r :
         conn().query(QStringLiteral("SELECT grp, sum(a2) FROM amounts GROUP BY grp HAVING sum(a2) > 0 ORDER BY sum(a2) DESC")).rows())
        order << r.at(0).toString() + QStringLiteral(":") + decimal::from_variant(r.at(1)).to_string(2);
    EXPECT_EQ(order, (QStringList{QStringLiteral("3:1000.00"), QStringLiteral("1:0.30")}));
    EXPECT_EQ(number(QStringLiteral("SELECT sum(a2) FROM amounts WHERE grp = 1")), d("0.3")) << "not 0.30000000000000004";
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM amounts GROUP BY grp HAVING sum(a2) = ?"),
                            {d("0.3").to_variant()}).toInt(),
              2);
}

// A stored REAL reads back as its shortest round-trip decimal through the
// layer: sixteen digits that the double holds come back whole, not cut to
// fifteen.
TEST_F(exact_sum_test, a_stored_real_reads_back_with_every_digit_it_holds) {
    const char* values[] = {"1234567890.123456", "-5432109876.654321", "999999999999.9999"};
    int serial = 0;
    for (const char* v : values) {
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a6) VALUES (?, ?)"), {++serial, d(v).to_variant()});
        EXPECT_EQ(decimal::from_variant(conn().scalar(QStringLiteral("SELECT a6 FROM amounts WHERE serial = ?"), {serial})),
                  d(v))
            << v;
    }
}

// A running total over the rows, as a report's balance column takes it.
TEST_F(exact_sum_test, a_running_total_is_exact) {
    const char* values[] = {"0.1", "0.2", "0.3", "99999999999.99", "-0.61"};
    int serial = 0;
    for (const char* v : values)
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a2) VALUES (?, ?)"), {++serial, d(v).to_variant()});
    QStringList running;
    for (const QVariantList& r :
         conn().query(QStringLiteral("SELECT sum(a2) OVER (ORDER BY serial) FROM amounts ORDER BY serial")).rows())
        running << decimal::from_variant(r.at(0)).to_string();
    // By value, whatever places each back end writes.
    const char* expected[] = {"0.1", "0.3", "0.6", "100000000000.59", "99999999999.98"};
    ASSERT_EQ(running.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(decimal::from_text(running.at(i)), d(expected[i])) << i;
    // A moving window takes values away again exactly.
    const decimal last_two = number(QStringLiteral(
        "SELECT s FROM (SELECT serial, sum(a2) OVER (ORDER BY serial ROWS 1 PRECEDING) AS s FROM amounts) w WHERE serial = 5"));
    EXPECT_EQ(last_two, d("99999999999.38"));
}

// Products of a quantity and a rate, rounded to the rial as a cost run
// rounds them, then summed: the same on both back ends.
TEST_F(exact_sum_test, rounded_products_sum_exactly) {
    QRandomGenerator g(115);
    decimal expected;
    {
        db::transaction tx(conn());
        db::statement insert(conn(), QStringLiteral("INSERT INTO amounts (serial, q, rate) VALUES (?, ?, ?)"));
        for (int i = 0; i < 2000; ++i) {
            const decimal q = decimal(decimal::integer(g.bounded(100000000)), 4);  // up to 9999.9999
            const decimal rate = decimal(decimal::integer(g.bounded(2000000000)), 6) + decimal(g.bounded(100000));
            insert.exec({i, q.to_variant(), rate.to_variant()});
            expected += (q * rate).rounded(2);
        }
        tx.commit();
    }
    EXPECT_EQ(number(QStringLiteral("SELECT sum(round(q * rate, 2)) FROM amounts")), expected);
}

// round() halves away from zero on the decimal a value stands for, as the
// server's numeric does; abs() keeps every digit.
TEST_F(exact_sum_test, round_and_abs_are_exact) {
    const struct {
        const char* value;
        int places;
        const char* rounded;
    } cases[] = {{"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"1.005", 2, "1.01"}, {"0.5", 0, "1"},
                 {"-0.5", 0, "-1"},    {"1234567.125", 2, "1234567.13"}, {"7", 2, "7"}};
    int serial = 0;
    for (const auto& c : cases) {
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a6) VALUES (?, ?)"), {++serial, d(c.value).to_variant()});
        EXPECT_EQ(decimal::from_variant(conn().scalar(QStringLiteral("SELECT round(a6, ?) FROM amounts WHERE serial = ?"),
                                                      {c.places, serial})),
                  d(c.rounded))
            << c.value << " to " << c.places;
    }
    conn().exec(QStringLiteral("INSERT INTO amounts (serial, grp, a2) VALUES (100, 9, ?), (101, 9, ?)"),
                {d("-9999999999999.99").to_variant(), d("-9999999999999.99").to_variant()});
    EXPECT_EQ(number(QStringLiteral("SELECT abs(sum(a2)) FROM amounts WHERE grp = 9")), d("19999999999999.98"));
    EXPECT_EQ(number(QStringLiteral("SELECT round(sum(a2), 1) FROM amounts WHERE grp = 9")), d("-19999999999999.98").rounded(1));
}

// Arithmetic on amounts inside a statement, through the dialect: products
// wider than a double, differences and sums of a row's amounts, all exact;
// a NULL operand makes the expression NULL.
TEST_F(exact_sum_test, a_rows_arithmetic_through_the_dialect_is_exact) {
    const db::dialect& sql = conn().sql();
    QRandomGenerator g(116);
    decimal products, differences, sums;
    for (int i = 0; i < 500; ++i) {
        const decimal q(decimal::integer(g.bounded(100000000)), 4);
        const decimal rate = decimal(decimal::integer(g.bounded(2000000000)), 6) + decimal(g.bounded(100000));
        const decimal a2(decimal::integer(g.bounded(Q_INT64_C(100000000000000))), 2);
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, q, rate, a2, a6) VALUES (?, ?, ?, ?, ?)"),
                    {i, q.to_variant(), rate.to_variant(), a2.to_variant(), q.to_variant()});
        products += q * rate;
        differences += a2 - q;
        sums += a2 + q + rate;
    }
    conn().exec(QStringLiteral("INSERT INTO amounts (serial, q, rate) VALUES (1000, NULL, 5)"));
    EXPECT_EQ(number(QStringLiteral("SELECT sum(") + sql.exact_product(QStringLiteral("q"), QStringLiteral("rate")) +
                     QStringLiteral(") FROM amounts")),
              products);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(") + sql.exact_difference(QStringLiteral("a2"), QStringLiteral("a6")) +
                     QStringLiteral(") FROM amounts")),
              differences);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(") +
                     sql.exact_sum_of({QStringLiteral("a2"), QStringLiteral("q"), QStringLiteral("rate")}) +
                     QStringLiteral(") FROM amounts")),
              sums);
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT ") + sql.exact_product(QStringLiteral("q"), QStringLiteral("rate")) +
                              QStringLiteral(" FROM amounts WHERE serial = 1000")).isNull());
    EXPECT_EQ(number(QStringLiteral("SELECT ") + sql.exact_difference(QStringLiteral("0.3"), QStringLiteral("0.1"))),
              d("0.2"));
}

// A sum of whole terms: exact past the 64-bit range, an integer while it
// fits (a quotient of it stays integral), NULL with a NULL term, a fraction
// once a term has one.
TEST_F(exact_sum_test, a_sum_of_whole_terms_is_exact_at_every_size) {
    const db::dialect& sql = conn().sql();
    const bool embedded = conn().kind() == db::backend::sqlite;
    struct row {
        QStringList terms;
        const char* sum;  // nullptr: NULL
        bool on_server;   // the server's bigint holds every step
    };
    const row rows[] = {
        {{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("-2")}, "10", true},
        {{QStringLiteral("-4"), QStringLiteral("4"), QStringLiteral("0")}, "0", true},
        {{QStringLiteral("5"), QStringLiteral("NULL"), QStringLiteral("2")}, nullptr, true},
        {{QStringLiteral("2"), QStringLiteral("0.5"), QStringLiteral("1")}, "3.5", true},
        {{QStringLiteral("9223372036854775807"), QStringLiteral("1")}, "9223372036854775808", false},
        {{QStringLiteral("-9223372036854775807"), QStringLiteral("-1")}, "-9223372036854775808", false},
        {{QStringLiteral("9223372036854775807"), QStringLiteral("9223372036854775807"),
          QStringLiteral("-9223372036854775807")},
         "9223372036854775807", false},
    };
    for (const row& r : rows) {
        if (!r.on_server && !embedded)
            continue;
        const QVariant got = conn().scalar(QStringLiteral("SELECT ") + sql.exact_sum_of(r.terms));
        if (!r.sum)
            EXPECT_TRUE(got.isNull()) << qPrintable(r.terms.join(u' '));
        else
            EXPECT_EQ(decimal::from_variant(got), d(r.sum)) << qPrintable(r.terms.join(u' '));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ") + sql.exact_sum_of({QStringLiteral("3"), QStringLiteral("4")}) +
                            QStringLiteral(" / 2")).toLongLong(),
              3);
}

}  // namespace

namespace {

// Ten groups of amounts of at most 15 significant digits each (kept as
// written on both back ends) whose sums run from 15 to beyond 10^14, some
// wider than a double, three of them negative, two a millionth either side
// of 5e9.
const std::vector<std::pair<int, std::vector<const char*>>>& ten_groups() {
    static const std::vector<std::pair<int, std::vector<const char*>>> groups{
        {0, {"7.5", "7.5"}},
        {1, {"1000000000.000001", "1000000000.000001"}},
        {2, {"9123456789012.34", "9123456789012.35"}},
        {3, {"-9999999999.99999", "-8246913578.24692", "-0.000002"}},
        {4, {"5000000000", "0.000001"}},
        {5, {"4999999999.99999", "0.000009"}},
        {6, {"12345678901234.5", "0.000001"}},
        {7, {"99999999999999.9", "99999999999999.9", "99999999999999.9", "99999999999999.9", "99999999999999.9",
             "99999999999999.9", "99999999999999.9", "99999999999999.9", "99999999999999.9", "99999999999999.9",
             "0.000001"}},
        {8, {"-1.5", "-1.5"}},
        {9, {"0.1", "0.2", "-0.000001", "-123456789012.345"}},
    };
    return groups;
}

class wide_sum_test : public exact_sum_test {
protected:
    void SetUp() override {
        exact_sum_test::SetUp();
        int serial = 0;
        for (const auto& [grp, values] : ten_groups())
            for (const char* v : values) {
                conn().exec(QStringLiteral("INSERT INTO amounts (serial, grp, a6) VALUES (?, ?, ?)"),
                            {++serial, grp, d(v).to_variant()});
                sums[grp] += d(v);
            }
    }
    // The groups in the order of their exact sums, as the server orders them.
    QList<int> in_order_of(const std::map<int, decimal>& values) const {
        QList<int> order;
        for (const auto& entry : values)
            order << entry.first;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values.at(a) < values.at(b); });
        return order;
    }
    QList<int> groups(const QString& sql, const QVariantList& params = {}) {
        QList<int> found;
        for (const QVariantList& r : conn().query(sql, params).rows())
            found << r.at(0).toInt();
        return found;
    }
    QList<int> groups_where(const std::function<bool(const decimal&)>& keep) const {
        QList<int> found;
        for (const auto& [grp, sum] : sums)
            if (keep(sum))
                found << grp;
        return found;
    }
    std::map<int, decimal> sums;
};

// However wide a sum, a statement that orders, filters, compares or tests it
// means what it means on the server, and the sum it shows has every digit.
TEST_F(wide_sum_test, sums_of_every_size_order_filter_and_compare_as_their_values) {
    ASSERT_GT(sums.at(7).to_string().size(), 17) << "the fixture is wider than a double";
    const QList<int> order = in_order_of(sums);
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp ORDER BY sum(a6), grp")), order);
    QList<int> descending(order.rbegin(), order.rend());
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp ORDER BY sum(a6) DESC")), descending);
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING sum(a6) > 0 ORDER BY grp")),
              groups_where([](const decimal& s) { return s > 0; }));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING sum(a6) < 0 ORDER BY grp")),
              groups_where([](const decimal& s) { return s < 0; }));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING sum(a6) > ? ORDER BY grp"),
                     {d("5000000000").to_variant()}),
              (QList<int>{2, 4, 6, 7}));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING sum(a6) < ? ORDER BY grp"),
                     {d("-18246913578.2469").to_variant()}),
              groups_where([](const decimal& s) { return s < d("-18246913578.2469"); }));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING total(a6) >= 15 AND sum(a6) < 5e9 "
                                    "ORDER BY grp")
                         .replace(QStringLiteral("total("), settings().kind == db::backend::sqlite
                                                                ? QStringLiteral("total(")
                                                                : QStringLiteral("sum("))),
              (QList<int>{0, 1, 5}));
    // A row's own exact arithmetic filters as its value too.
    const db::dialect& sql = conn().sql();
    EXPECT_EQ(groups(QStringLiteral("SELECT DISTINCT grp FROM amounts WHERE ") +
                     sql.exact_product(QStringLiteral("a6"), QStringLiteral("a6")) +
                     QStringLiteral(" > 1e27 ORDER BY grp")),
              (QList<int>{7}));

    // Every digit of each sum, in the order of the sums.
    QList<int> shown_order;
    for (const QVariantList& r :
         conn().query(QStringLiteral("SELECT grp, sum(a6), coalesce(sum(a6), 0) FROM amounts GROUP BY grp ORDER BY 2")).rows()) {
        shown_order << r.at(0).toInt();
        const decimal& exact = sums.at(r.at(0).toInt());
        EXPECT_TRUE(decimal::from_variant(r.at(1)) == exact)
            << decimal::from_variant(r.at(1)).to_string().toStdString() << " for " << exact.to_string().toStdString();
        EXPECT_TRUE(decimal::from_variant(r.at(2)) == exact)
            << decimal::from_variant(r.at(2)).to_string().toStdString() << " for " << exact.to_string().toStdString();
    }
    EXPECT_EQ(shown_order, order);

    // min and max of grouped sums, with their digits.
    const QVariantList extremes = conn().query(QStringLiteral(
        "SELECT min(s), max(s) FROM (SELECT grp, sum(a6) AS s FROM amounts GROUP BY grp) g")).rows().front();
    EXPECT_EQ(decimal::from_variant(extremes.at(0)), sums.at(order.front()));
    EXPECT_EQ(decimal::from_variant(extremes.at(1)), sums.at(order.back()));

    // Two sums compared, and a join on sums.
    const QString grouped = QStringLiteral("(SELECT grp, sum(a6) AS s FROM amounts GROUP BY grp)");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM ") + grouped + QStringLiteral(" x JOIN ") + grouped +
                            QStringLiteral(" y ON x.s < y.s")).toInt(),
              45);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM ") + grouped + QStringLiteral(" x JOIN ") + grouped +
                            QStringLiteral(" y ON x.s = y.s")).toInt(),
              10);
    EXPECT_EQ(groups(QStringLiteral("SELECT x.grp FROM ") + grouped + QStringLiteral(" x, ") + grouped +
                     QStringLiteral(" y WHERE y.grp = 4 AND x.s < y.s ORDER BY x.grp")),
              groups_where([&](const decimal& s) { return s < sums.at(4); }));

    // CASE on a sum.
    for (const QVariantList& r : conn().query(QStringLiteral(
             "SELECT grp, CASE WHEN sum(a6) > 0 THEN 'debtor' WHEN sum(a6) < 0 THEN 'creditor' ELSE 'even' END "
             "FROM amounts GROUP BY grp")).rows())
        EXPECT_EQ(r.at(1).toString(), sums.at(r.at(0).toInt()) > 0 ? QStringLiteral("debtor") : QStringLiteral("creditor"))
            << "group " << r.at(0).toInt();

    // A stored amount that is the very double of a wide sum (12345678901234.5
    // plus a millionth) is still itself, read or summed again.
    EXPECT_EQ(decimal::from_variant(conn().scalar(QStringLiteral(
                  "SELECT coalesce(a6, 0) FROM amounts WHERE grp = 6 AND a6 > 1 ORDER BY serial"))),
              d("12345678901234.5"));
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(number(QStringLiteral("SELECT sum(a6) FROM amounts WHERE grp = 6")), sums.at(6));
}

// A voucher line's account, debit and credit, as the ledger keeps them.
void make_voucher_table(db::connection& c) {
    const db::dialect& s = c.sql();
    c.exec_direct(QStringLiteral("CREATE TABLE voucher (") +
                  QStringList{s.column_sql(QStringLiteral("account"), db::types::int_(), false, 0),
                              s.column_sql(QStringLiteral("debit"), db::types::numeric(20, 2), true, {}),
                              s.column_sql(QStringLiteral("credit"), db::types::numeric(20, 2), true, {})}
                      .join(QStringLiteral(", ")) +
                  QStringLiteral(")"));
}

// The limit the README states: a statement's comparison of two numbers of
// which one has more than 15 significant digits is made on the embedded
// database between the doubles nearest to them, so two that lie closer than
// a double's step there compare as equal (the step is 2 at
// 11,851,851,853,185,180). Each sum still reads back with every digit, and
// the server compares them exactly.
TEST_F(exact_sum_test, two_wide_sums_closer_than_a_doubles_step_compare_equal_only_on_the_embedded_database) {
    make_voucher_table(conn());
    // Every stored value has at most 15 significant digits, so each is kept
    // exactly; their sums have 19.
    for (const auto& [debit, credit] : {std::pair{"11851851853000000", "11851851853000000"},
                                        std::pair{"185180.00", "185179.99"}})
        conn().exec(QStringLiteral("INSERT INTO voucher (account, debit, credit) VALUES (1, ?, ?)"),
                    {d(debit).to_variant(), d(credit).to_variant()});
    const QVariantList sums = conn().query(QStringLiteral("SELECT sum(debit), sum(credit) FROM voucher")).rows().front();
    EXPECT_EQ(decimal::from_variant(sums.at(0)), d("11851851853185180.00"));
    EXPECT_EQ(decimal::from_variant(sums.at(1)), d("11851851853185179.99"));
    const bool exact = settings().kind == db::backend::postgres;
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM (SELECT account FROM voucher GROUP BY account "
                                           "HAVING sum(debit) <> sum(credit)) x")).toInt(),
              exact ? 1 : 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM (SELECT account FROM voucher GROUP BY account "
                                           "HAVING sum(credit) < ?) x"),
                            {d("11851851853185180.00").to_variant()}).toInt(),
              exact ? 1 : 0);
    // Numbers of at most 15 significant digits compare exactly on both.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM voucher WHERE debit <> credit")).toInt(), 1);
}

// A trial balance's two totals, side by side in one statement, each read
// back with its own digits although they share a double on the embedded
// database: account 2's lines all alike but the last credit, a cent less
// (the step of the double is 2, 1 and 0.5 at these sums). Their difference,
// taken of the two results in the statement, is that cent.
TEST_F(exact_sum_test, two_wide_sums_of_one_statement_that_share_a_double_each_read_back_whole) {
    const db::dialect& s = conn().sql();
    make_voucher_table(conn());
    struct fixture {
        int lines;
        const char* amount;
        const char* debits;
        const char* credits;
    };
    for (const fixture f : {fixture{1200, "9876543210987.65", "11851851853185180.00", "11851851853185179.99"},
                            fixture{600, "9999999999999.99", "5999999999999994.00", "5999999999999993.99"},
                            fixture{300, "9999999999999.99", "2999999999999997.00", "2999999999999996.99"}}) {
        SCOPED_TRACE(f.lines);
        conn().exec(QStringLiteral("DELETE FROM voucher"));
        {
            db::transaction tx(conn());
            const decimal amount = d(f.amount);
            for (int i = 0; i < f.lines; ++i)
                conn().exec(QStringLiteral("INSERT INTO voucher (account, debit, credit) VALUES (2, ?, ?)"),
                            {amount.to_variant(), (i + 1 < f.lines ? amount : amount - d("0.01")).to_variant()});
            tx.commit();
        }
        const QVariantList sums = conn().query(QStringLiteral("SELECT sum(debit), sum(credit) FROM voucher")).rows().front();
        EXPECT_EQ(decimal::from_variant(sums.at(0)), d(f.debits));
        EXPECT_EQ(decimal::from_variant(sums.at(1)), d(f.credits));
        // The other way round, and grouped by account, too.
        const QVariantList grouped =
            conn().query(QStringLiteral("SELECT account, sum(credit), sum(debit) FROM voucher GROUP BY account")).rows().front();
        EXPECT_EQ(decimal::from_variant(grouped.at(1)), d(f.credits));
        EXPECT_EQ(decimal::from_variant(grouped.at(2)), d(f.debits));
        EXPECT_EQ(number(QStringLiteral("SELECT ") +
                         s.exact_difference(QStringLiteral("sum(debit)"), QStringLiteral("sum(credit)")) +
                         QStringLiteral(" FROM voucher")),
                  d("0.01"));
    }
}

// An average divides as the server's numeric does: an average of integers
// to sixteen digits and more, one of a column to at least its declared
// places; either orders and filters as its value and shows every digit.
TEST_F(wide_sum_test, averages_order_filter_and_show_as_the_server_divides) {
    conn().exec_direct(QStringLiteral("CREATE TABLE counts (grp INTEGER, n INTEGER)"));
    const std::pair<int, int> counts[] = {{0, 1}, {0, 2}, {0, 2}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {2, 2}, {3, 1}, {3, 2}};
    for (const auto& [grp, n] : counts)
        conn().exec(QStringLiteral("INSERT INTO counts (grp, n) VALUES (?, ?)"), {grp, n});
    const db::dialect& sql = conn().sql();
    const QString avg_n = sql.average(QStringLiteral("n"), db::types::int_());
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM counts GROUP BY grp ORDER BY ") + avg_n), (QList<int>{1, 3, 0, 2}));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM counts GROUP BY grp HAVING ") + avg_n +
                     QStringLiteral(" < 1.8 ORDER BY grp")),
              (QList<int>{0, 1, 3}));
    EXPECT_EQ(decimal::from_variant(conn().scalar(QStringLiteral("SELECT ") + avg_n +
                                                  QStringLiteral(" FROM counts WHERE grp = 0"))),
              d("1.6666666666666667"));

    // Averages of the wide groups, ordered and filtered by value.
    const QString avg_a6 = sql.average(QStringLiteral("a6"), db::types::numeric(20, 6));
    std::map<int, decimal> averages;
    for (const auto& [grp, values] : ten_groups())
        averages[grp] = sums.at(grp).divided(decimal(static_cast<qint64>(values.size())), 30);
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp ORDER BY ") + avg_a6 + QStringLiteral(", grp")),
              in_order_of(averages));
    EXPECT_EQ(groups(QStringLiteral("SELECT grp FROM amounts GROUP BY grp HAVING ") + avg_a6 +
                     QStringLiteral(" < 0 ORDER BY grp")),
              (QList<int>{3, 8, 9}));

    // Two-place amounts near 10^12 in a six-place column: six places on both.
    conn().exec(QStringLiteral("DELETE FROM amounts"));
    int serial = 0;
    for (const char* v : {"1714555207173.02", "1714555207173.02", "1714555207173.03"})
        conn().exec(QStringLiteral("INSERT INTO amounts (serial, a6) VALUES (?, ?)"), {++serial, d(v).to_variant()});
    const QVariant average = conn().scalar(QStringLiteral("SELECT ") + avg_a6 + QStringLiteral(" FROM amounts"));
    EXPECT_EQ(decimal::from_variant(average).to_string(), QStringLiteral("1714555207173.023333"));
}

}  // namespace

namespace {

// The embedded database cannot see a column's declared places, so the
// program's statements average through the dialect, which names them;
// a bare avg() would divide to the places its REAL values show.
TEST(program_statements, average_through_the_dialect) {
    static const QRegularExpression bare(QStringLiteral("\\bavg\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QDirIterator files(QStringLiteral(TOLID_SOURCE_TREE), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/platform/db/")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        if (bare.match(QString::fromUtf8(f.readAll())).hasMatch())
            found << path;
    }
    EXPECT_GT(read, 100) << "the program's sources were read";
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
