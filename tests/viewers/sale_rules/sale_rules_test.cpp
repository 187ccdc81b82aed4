/*
 * Checks how a sale line gets its price from sale_price and its discount from sale_takhfif, and
 * how the texts in those look-ups compare. Each database test writes rule rows that differ in a
 * few fields, then looks up lines whose expected figure tells which rule was picked. The rules are
 * chosen by customer, agent, date, serial and ranges, and the two look-ups treat blank customers
 * and upper bounds of 0 differently, so an expectation for one does not carry over to the other.
 * Discounts are also looked up for many lines in one call, which must agree with looking up each
 * line alone.
 */
#include "viewers/sale_rules/sale_rules.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "support/test_db.h"
#include "viewers/sale_rules/sale_rule_tables.h"

#include <gtest/gtest.h>

using namespace viewers::sale_rules;

namespace sale_rules_cases {

// The date text of an empty date field. It equals the default date1 and date2 of rule_row, so a
// line without a date meets a rule without a validity.
const QString blank = QStringLiteral("    /  /  ");

db::decimal d(const char* text) { return db::decimal::from_text(QString::fromLatin1(text)); }

// One rule row; "null" in a text or figure writes NULL.
struct rule_row {
    const char* part = "P";
    const char* person = "";
    const char* person_sale = "";
    const char* quantity1 = "0";
    const char* quantity2 = "0";
    const char* date1 = "    /  /  ";
    const char* date2 = "    /  /  ";
    const char* fee = "0";
    const char* date = "1403/01/01";
    qint64 serial = 1;
    int batel = 0;
    int company = 1;
    const char* darsad = "0";
    const char* money1 = "0";
    const char* money2 = "0";
};

// An invalid QVariant is bound as SQL NULL, which differs from the empty text used for a blank
// customer or agent.
QVariant value(const char* text) {
    return QString::fromLatin1(text) == QLatin1String("null") ? QVariant() : QVariant(QString::fromUtf8(text));
}

class sale_rules_test : public test_support::db_test {
protected:
    // The base set-up runs first, before conn() is used, and the tables must exist before a test
    // inserts its first rule.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        declare_sale_rule_tables(c);
        schema::ensure_schema(conn(), c);
    }
    // The values are bound by position, so their order has to follow the column list. The darsad,
    // money1 and money2 of the row are not written here; only discount rules use them.
    void price_rule(const rule_row& r) {
        conn().exec(QStringLiteral("INSERT INTO sale_price (company, batel, part, person, person_sale, quantity1, "
                                   "quantity2, date1, date2, fee, ") +
                        db::identifier(QStringLiteral("date")) +
                        QStringLiteral(", serial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.company, r.batel, value(r.part), value(r.person), value(r.person_sale), value(r.quantity1),
                     value(r.quantity2), value(r.date1), value(r.date2), value(r.fee), value(r.date), r.serial});
    }
    void discount_rule(const rule_row& r) {
        conn().exec(QStringLiteral("INSERT INTO sale_takhfif (company, batel, part, person, person_sale, quantity1, "
                                   "quantity2, date1, date2, fee, ") +
                        db::identifier(QStringLiteral("date")) +
                        QStringLiteral(", serial, darsad, money1, money2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?)"),
                    {r.company, r.batel, value(r.part), value(r.person), value(r.person_sale), value(r.quantity1),
                     value(r.quantity2), value(r.date1), value(r.date2), value(r.fee), value(r.date), r.serial,
                     value(r.darsad), value(r.money1), value(r.money2)});
    }
    void list_price(const char* part, qint64 price) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, price) VALUES (1, ?, ?)"),
                    {QString::fromLatin1(part), price});
    }
};

// The part comes last in the arguments so that it can be left out, but it is the third member of
// sale_line. Texts are read as Latin-1, so a code with other letters has to be assigned to the
// line afterwards.
sale_line sold(const char* agent, const char* customer, const char* quantity, const char* amount = "0",
               const QString& date = blank, const char* part = "P") {
    return {QString::fromLatin1(agent), QString::fromLatin1(customer), QString::fromLatin1(part), d(quantity),
            d(amount), date};
}

TEST_F(sale_rules_test, the_price_is_the_first_qualifying_rule_else_the_list_price) {
    list_price("P", 700);
    rule_row c_agent;  // customer C with agent 100
    c_agent.person = "C";
    c_agent.person_sale = "100";
    c_agent.fee = "150";
    c_agent.serial = 1;
    price_rule(c_agent);
    // The blank-agent rule has the later date and the higher serial, yet a line of C without an
    // agent must get 150, not 120. The agent therefore ranks before date and serial.
    rule_row c_blank = c_agent;  // customer C, blank agent, later and higher
    c_blank.person_sale = "";
    c_blank.fee = "120";
    c_blank.date = "1403/05/01";
    c_blank.serial = 2;
    price_rule(c_blank);
    // This rule and the next match a line of C without an agent, and their code 900 is greater
    // than 100. Fees 999 and 888 appear nowhere in the expected prices, so either one would show
    // that a voided rule or another company's rule was let in.
    rule_row voided = c_agent;
    voided.person_sale = "900";
    voided.fee = "999";
    voided.batel = 1;
    price_rule(voided);
    rule_row other_company = c_agent;
    other_company.person_sale = "900";
    other_company.fee = "888";
    other_company.company = 2;
    price_rule(other_company);
    // Quantity 5 fails the upper bound 0 and falls to the list price 700, while quantity 0 skips
    // the range and gets 50. For prices an upper bound of 0 is a real bound, unlike in the
    // discount test below.
    rule_row range;  // customer R between 1 and 0: no positive quantity is in it
    range.person = "R";
    range.quantity1 = "1";
    range.fee = "50";
    price_rule(range);
    rule_row dated;  // customer D, valid in Farvardin only; another with a blank end
    dated.person = "D";
    dated.date1 = "1403/01/01";
    dated.date2 = "1403/01/31";
    dated.fee = "60";
    price_rule(dated);
    // With no customer on the line, rules of all customers compete and Z comes first. Its fee 0
    // leads straight to the list price 700; the search does not go on to the 50 of R or the 60 of
    // D.
    rule_row zero_fee;  // customer Z: a rule whose fee is 0 counts as none
    zero_fee.person = "Z";
    price_rule(zero_fee);

    struct price_case {
        const char* name;
        sale_line l;
        const char* price;
    };
    const price_case cases[] = {
        {"customer without agent: the agent 100 rule before the blank one", sold("", "C", "0"), "150"},
        {"customer and agent 100: that rule", sold("100", "C", "0"), "150"},
        {"customer and another agent: no rule, the list price", sold("200", "C", "0"), "700"},
        {"letter case and trailing blanks do not count", sold("100 ", "c", "0"), "150"},
        {"quantity 5 against 1 to 0 does not qualify", sold("", "R", "5"), "700"},
        {"quantity 0 leaves the ranges out", sold("", "R", "0"), "50"},
        {"a date inside the validity", sold("", "D", "0", "0", QStringLiteral("1403/01/15")), "60"},
        {"a date after it", sold("", "D", "0", "0", QStringLiteral("1403/02/01")), "700"},
        {"an empty date leaves the validity out", sold("", "D", "0", "0", QString()), "60"},
        {"a real date against a blank end", sold("", "R", "0", "0", QStringLiteral("1403/01/15")), "700"},
        {"a rule fee of 0 gives the list price", sold("", "Z", "0"), "700"},
        {"no customer: the greatest code (Z) first, and its fee 0 gives the list price", sold("", "", "0"), "700"},
        {"a part without rules or a list price", sold("", "C", "0", "0", blank, "Q"), "0"},
        {"the part's trailing blanks do not count", sold("100", "C", "0", "0", blank, "P  "), "150"},
    };
    for (const price_case& c : cases)
        EXPECT_EQ(lookup_sale_price(conn(), 1, c.l), d(c.price)) << c.name;
}

// C has no rule for agent 100 here, only the blank-agent one. A line that names an agent does not
// fall back on it and gets 700, while the same line without an agent gets 120.
TEST_F(sale_rules_test, with_customer_c_and_agent_100_a_blank_agent_rule_of_c_does_not_qualify) {
    list_price("P", 700);
    rule_row c_blank;
    c_blank.person = "C";
    c_blank.fee = "120";
    price_rule(c_blank);
    EXPECT_EQ(lookup_sale_price(conn(), 1, sold("100", "C", "0")), d("700"));
    EXPECT_EQ(lookup_sale_price(conn(), 1, sold("", "C", "0")), d("120"));
}

TEST_F(sale_rules_test, the_discount_is_the_first_rule_that_holds_the_line) {
    // Quantity 3 gives 3 x 20 = 60. The 5 percent of amount 1000 would be 50, so the result shows
    // that a fee leaves the percent out and is not added to it.
    rule_row by_fee;  // part F: 20 a unit, the percent unused
    by_fee.part = "F";
    by_fee.fee = "20";
    by_fee.darsad = "5";
    discount_rule(by_fee);
    // The percentage is taken when the fee is 0, and the result is rounded to a whole number with
    // halves going to the even one: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give
    // 3 for the first.
    rule_row by_percent;  // part G: 1 %
    by_percent.part = "G";
    by_percent.darsad = "1";
    discount_rule(by_percent);
    // The general rule is dated later, so ranking by date first would give customer C 1 and not 2.
    // A line without a customer sees only the blank-customer rule, unlike in the price look-up.
    rule_row general_late;  // part H: a general rule dated later, the customer's earlier
    general_late.part = "H";
    general_late.fee = "1";
    general_late.date = "1403/06/01";
    discount_rule(general_late);
    rule_row customer_early = general_late;
    customer_early.person = "C";
    customer_early.fee = "2";
    customer_early.date = "1402/01/01";
    discount_rule(customer_early);
    rule_row low_serial;  // part S: two rules differing in serial only
    low_serial.part = "S";
    low_serial.fee = "3";
    low_serial.serial = 5;
    discount_rule(low_serial);
    rule_row high_serial = low_serial;
    high_serial.fee = "4";
    high_serial.serial = 6;
    discount_rule(high_serial);
    // An upper bound of 0 means no upper bound for discounts. Quantity 10 with amount 500 meets
    // both lower bounds exactly and gives 10 x 1 = 10, while quantity 9 gives 0. The eleven-nines
    // case shows that no finite limit up to 99,999,999,999 stands in for the open end.
    rule_row open_above;  // part O: from 10 units and 500 on, no upper bounds
    open_above.part = "O";
    open_above.quantity1 = "10";
    open_above.money1 = "500";
    open_above.fee = "1";
    discount_rule(open_above);
    rule_row agent_rule;  // part A: agent 100's rule only
    agent_rule.part = "A";
    agent_rule.person_sale = "100";
    agent_rule.fee = "1";
    discount_rule(agent_rule);
    // A blank date sorts before 1403/01/01, so a line without a date fails the start. The blank
    // end holds for 1403/03/01, whereas the price look-up turns down a real date against a blank
    // end.
    rule_row dated;  // part T: from 1403/01/01 on, open end
    dated.part = "T";
    dated.date1 = "1403/01/01";
    dated.fee = "1";
    discount_rule(dated);
    // The fee is 1, so a null upper bound treated as open would give 1 for quantity 1; the
    // expected 0 shows that the rule was dropped.
    rule_row nulls;  // part N: a null bound fails; part M: a null percentage counts as 0
    nulls.part = "N";
    nulls.quantity2 = "null";
    nulls.fee = "1";
    discount_rule(nulls);
    rule_row null_percent;
    null_percent.part = "M";
    null_percent.fee = "null";
    null_percent.darsad = "null";
    discount_rule(null_percent);
    // Copied from the fee 20 rule, so the line of quantity 3 would get 60 if voided rules counted.
    rule_row voided = by_fee;
    voided.part = "V";
    voided.batel = 1;
    discount_rule(voided);

    struct discount_case {
        const char* name;
        sale_line l;
        const char* discount;
    };
    const QString day = QStringLiteral("1403/03/01");
    const discount_case cases[] = {
        {"fee 20 for quantity 3: 60, the percent unused", sold("", "", "3", "1000", blank, "F"), "60"},
        {"fee times a fractional quantity keeps its places", sold("", "", "1.25", "1000", blank, "F"), "25"},
        {"1 % of 250 is 2 (half to even)", sold("", "", "1", "250", blank, "G"), "2"},
        {"1 % of 350 is 4 (half to even)", sold("", "", "1", "350", blank, "G"), "4"},
        {"the customer's earlier rule beats a later general one", sold("", "C", "1", "0", blank, "H"), "2"},
        {"another customer gets the general rule", sold("", "K", "1", "0", blank, "H"), "1"},
        {"no customer: only blank-customer rules", sold("", "", "1", "0", blank, "H"), "1"},
        {"the higher serial wins", sold("", "", "1", "0", blank, "S"), "4"},
        {"quantity 10 and up, amount 500 and up", sold("", "", "10", "500", blank, "O"), "10"},
        {"eleven nines still in the range", sold("", "", "99999999999", "999999999999", blank, "O"), "99999999999"},
        {"below the lower bound", sold("", "", "9", "500", blank, "O"), "0"},
        {"the agent's rule for that agent", sold("100", "", "1", "0", blank, "A"), "1"},
        {"another agent's rule never", sold("200", "", "1", "0", blank, "A"), "0"},
        {"no agent: not another agent's rule", sold("", "", "1", "0", blank, "A"), "0"},
        {"a blank invoice date: only a blank start qualifies", sold("", "", "1", "0", blank, "T"), "0"},
        {"a real date from the start on", sold("", "", "1", "0", day, "T"), "1"},
        {"a blank start with a real date", sold("", "", "1", "0", day, "G"), "0"},
        {"a null bound fails the rule", sold("", "", "1", "0", blank, "N"), "0"},
        {"a null percentage counts as 0", sold("", "", "1", "100", blank, "M"), "0"},
        {"a voided rule never", sold("", "", "3", "1000", blank, "V"), "0"},
        {"no rule at all", sold("", "", "3", "1000", blank, "X"), "0"},
    };
    for (const discount_case& c : cases)
        EXPECT_EQ(lookup_sale_discount(conn(), 1, c.l), d(c.discount)) << c.name;
    // Read together, every line gets what its own look-up gives.
    std::vector<sale_line> all;
    for (const discount_case& c : cases)
        all.push_back(c.l);
    // Results come back in the order of the lines, one for each, lines without a discount included
    // as 0. The size is checked fatally because the loop indexes both vectors.
    const std::vector<db::decimal> together = lookup_sale_discounts(conn(), 1, all);
    ASSERT_EQ(together.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(together[i], d(cases[i].discount)) << cases[i].name;
}

// Codes read together are bound as one list: quotes, backslashes, control
// characters, letters beyond Latin and codes that look like numbers match
// exactly as one code bound alone does.
TEST_F(sale_rules_test, codes_read_together_match_as_each_alone) {
    // 007 and 7 have different fees, 3 and 4, so comparing codes as numbers would mix them up. The
    // code 07, added further down, has no rule and must get 0.
    const QString codes[] = {QStringLiteral("كالا \"1\""), QStringLiteral("a'b\\c"), QStringLiteral("007"),
                             QStringLiteral("7"), QStringLiteral("a\tb")};
    const char* fees[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) {
        // The bytes are held in a named variable because r.part only points into them. Calling
        // constData() on the temporary would leave that pointer dangling before discount_rule
        // reads it.
        const QByteArray utf8 = codes[i].toUtf8();
        rule_row r;
        r.part = utf8.constData();
        r.fee = fees[i];
        discount_rule(r);
    }
    std::vector<sale_line> all;
    for (const QString& code : codes) {
        // With quantity 1 the discount equals the fee, so each result names the rule that was
        // matched.
        sale_line l = sold("", "", "1");
        l.part = code;
        all.push_back(l);
    }
    // Trailing blanks do not count here either: "007  " must find the rule of 007 and give 3.
    sale_line trailing = sold("", "", "1");
    trailing.part = QStringLiteral("007  ");
    all.push_back(trailing);
    sale_line other = sold("", "", "1");
    other.part = QStringLiteral("07");
    all.push_back(other);
    const std::vector<db::decimal> together = lookup_sale_discounts(conn(), 1, all);
    const char* expected[] = {"1", "2", "3", "4", "5", "3", "0"};
    ASSERT_EQ(together.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(together[i], d(expected[i])) << qPrintable(all[i].part);
        EXPECT_EQ(together[i], lookup_sale_discount(conn(), 1, all[i])) << qPrintable(all[i].part);
    }
}

TEST(sale_rule_texts, texts_compare_without_case_and_trailing_blanks) {
    EXPECT_EQ(compare_text(QStringLiteral("ab "), QStringLiteral("AB")), 0);
    EXPECT_EQ(compare_text(QStringLiteral("   "), QString()), 0);
    // An empty date sorts before every real one because a blank precedes the digits. The validity
    // checks of the look-ups rest on this.
    EXPECT_LT(compare_text(QStringLiteral("    /  /  "), QStringLiteral("1403/01/01")), 0);
    EXPECT_GT(compare_text(QStringLiteral("1403/01/02"), QStringLiteral("1403/01/01")), 0);
    // Letters compare by their small forms, Latin or not; other signs as
    // they stand.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Ab", "aB", 0},  {"Z", "[", 1},        {"z", "[", 1},       {"@", "a", -1},       {"ÉTÉ", "été", 0},
        {"Ä", "b", 1},    {"كالا", "كالا  ", 0}, {"C1", "c1 x", -1}, {"\t", "\t ", 0},
    };
    for (const auto& c : cases) {
        const int got = compare_text(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign of the result is relied on, so it is reduced to -1, 0 or 1 before
        // comparing; a result of 25 counts as 1.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " against " << c.b;
    }
}

}  // namespace sale_rules_cases
