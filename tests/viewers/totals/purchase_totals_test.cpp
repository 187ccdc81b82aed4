/*
 * Runs refresh_purchase_totals on invoice lines and additions and compares both of its results:
 * the totals it returns and the amounts it writes back into the additions. The lookups decide
 * which parts are taxed and which additions count as tax. A table of cases covers the rules one at
 * a time, and a last test repeats the run on its own output.
 */
#include "viewers/totals/purchase_totals.h"

#include "viewers/totals/figures.h"

#include <gtest/gtest.h>

using namespace viewers::totals;

namespace {

db::decimal d(const char* text) { return db::decimal::from_text(QString::fromUtf8(text)); }

// A row of the additions grid: applied, amount, name, definition key,
// percentage, fixed amount, addition ("1") or deduction.
addition row(bool tik, const char* amount, const char* name, const char* serial, const char* percent,
             const char* num_add = "0", const char* no_add = "1") {
    addition a;
    a.tik = tik;
    a.amount = d(amount);
    a.name = QString::fromUtf8(name);
    a.serial = QString::fromLatin1(serial);
    a.percent_add = d(percent);
    a.num_add = QString::fromLatin1(num_add);
    a.no_add = QString::fromLatin1(no_add);
    return a;
}

// Parts S (subject to the tax) and E (exempt); definitions 1 (tax), 2, 3 and
// 4 (not tax); 9 has no definition.
purchase_lookups lookups() {
    purchase_lookups f;
    // The flag reads in opposite senses in the two maps: a part with 0 is subject to the tax,
    // while a definition with 1 is the tax.
    f.part_arzesh = {{QStringLiteral("S"), 0}, {QStringLiteral("E"), 1}};
    // The keys are decimals, so an addition whose serial is written 01 still finds definition 1.
    f.definition_arzesh = {{d("1"), 1}, {d("2"), 0}, {d("3"), 0}, {d("4"), 0}};
    return f;
}

struct totals_case {
    const char* name;
    std::vector<line_figures> lines;
    std::vector<addition> additions;
    std::vector<const char*> amounts;  // each addition's amount after the run
    const char* quantity;
    const char* line_total;
    const char* other;
    const char* tax;
    const char* final_total;
};

line_figures line(const char* part, const char* quantity, const char* amount) {
    return {QString::fromLatin1(part), d(quantity), d(amount)};
}

TEST(purchase_totals, the_figures_follow_the_lines_and_the_additions_shown) {
    // In the first case the tax is 9 % of the subject line, 90,000, and the deduction 2 % of both
    // lines, -40,000, so the final total is 2,000,000 - 40,000 + 90,000 = 2,050,000. The blanks
    // around S do not stop it from being found. In the fixed case 30 turns into -30, -20 stays and
    // 12 is kept because its definition has a fixed amount; they sum to -38 and leave 962 of
    // 1,000.
    const totals_case cases[] = {
        {"tax on the subject line only, deduction on both",
         {line(" S ", "2", "1000000"), line("E", "3", "1000000")},
         {row(false, "0", "ارزش افزوده", "1", "9"), row(false, "0", "تخفيف", "2", "2", "0", "0")},
         {"90000", "-40000"}, "5", "2000000", "-40000", "90000", "2050000"},
        {"nothing at all", {}, {}, {}, "0", "0", "0", "0", "0"},
        {"a part without a row counts in the line totals only",
         {line("X", "1", "500")},
         {row(false, "7", "ارزش افزوده", "1", "10")},
         {"0"}, "1", "500", "0", "0", "500"},
        {"ticked rows keep their amounts; a ticked non-tax row is left out, a ticked tax row counts",
         {line("S", "1", "1000")},
         {row(true, "55", "ارزش افزوده", "1", "9"), row(true, "-7", "تخفيف", "2", "2", "0", "0"),
          row(false, "0", "حمل", "3", "5")},
         {"55", "-7", "50"}, "1", "1000", "50", "55", "1105"},
        {"a fixed deduction turns negative, a fixed addition keeps its sign, a fixed amount of the definition stays",
         {line("S", "1", "1000")},
         {row(false, "30", "كسر", "2", "0", "0", "0"), row(false, "-20", "اضافه", "3", "0", "0", "1"),
          row(false, "12", "ثابت", "4", "0", "500", "0")},
         {"-30", "-20", "12"}, "1", "1000", "-38", "0", "962"},
        {"a row without a name keeps its amount and still counts; one without a definition counts nowhere",
         {line("S", "1", "1000")},
         {row(false, "15", "  ", "3", "10"), row(false, "99", "بي تعريف", "9", "10")},
         {"15", "99"}, "1", "1000", "15", "0", "1015"},
        {"fractions stay in the sums",
         {line("S", "1", "1111110.3")},
         {row(false, "0", "حمل", "3", "10")},
         {"111111.03"}, "1", "1111110.3", "111111.03", "0", "1222221.33"},
        {"lines adding up to zero make every unticked percentage row zero",
         {line("S", "1", "500"), line("S", "1", "-500")},
         {row(false, "8", "ارزش افزوده", "1", "9"), row(false, "8", "تخفيف", "2", "2", "0", "0")},
         {"0", "0"}, "2", "0", "0", "0", "0"},
        {"a definition key is compared as a number",
         {line("S", "1", "1000")},
         {row(false, "0", "ارزش افزوده", "01", "9")},
         {"90"}, "1", "1000", "0", "90", "1090"},
    };
    for (const totals_case& c : cases) {
        // The run overwrites the amounts in place, so it works on a copy and the case table stays
        // as written.
        std::vector<addition> additions = c.additions;
        const purchase_totals t = refresh_purchase_totals(c.lines, additions, lookups());
        // The loop below indexes both lists together, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(additions.size(), c.amounts.size()) << c.name;
        for (std::size_t i = 0; i < additions.size(); ++i)
            EXPECT_EQ(additions[i].amount, d(c.amounts[i])) << c.name << ", row " << i;
        EXPECT_EQ(t.quantity, d(c.quantity)) << c.name;
        EXPECT_EQ(t.lines, d(c.line_total)) << c.name;
        EXPECT_EQ(t.other, d(c.other)) << c.name;
        EXPECT_EQ(t.tax, d(c.tax)) << c.name;
        // In each case the final total is lines + other + tax, with deductions already negative in
        // other.
        EXPECT_EQ(t.final_total(), d(c.final_total)) << c.name;
    }
}

// The amounts a run writes are input to the next one. A deduction must therefore be made negative
// and not have its sign flipped, or -30 would return to 30 on the second run.
TEST(purchase_totals, a_second_run_on_its_own_result_changes_nothing) {
    std::vector<line_figures> lines{line("S", "2", "1000000"), line("E", "3", "1000000")};
    std::vector<addition> additions{row(false, "0", "ارزش افزوده", "1", "9"),
                                    row(false, "30", "كسر", "2", "0", "0", "0")};
    const purchase_totals first = refresh_purchase_totals(lines, additions, lookups());
    // The same vector goes in again without a reset, which is the point of the test.
    const purchase_totals second = refresh_purchase_totals(lines, additions, lookups());
    EXPECT_EQ(additions[1].amount, d("-30"));
    EXPECT_EQ(first.final_total(), second.final_total());
}

}  // namespace
