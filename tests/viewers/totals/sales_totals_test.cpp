#include "viewers/totals/sales_totals.h"

#include "viewers/totals/figures.h"

#include <gtest/gtest.h>

using namespace viewers::totals;

namespace sales_totals_cases {

db::decimal n(const char* text) { return db::decimal::from_text(QString::fromLatin1(text)); }

// A line: part, quantity, amount, its own discount, its company discount.
sales_line_figures sold(const char* part, const char* quantity, const char* amount, const char* takhfif = "0",
                        const char* takhfif_s = "0") {
    return {QString::fromLatin1(part), n(quantity), n(amount), n(takhfif), n(takhfif_s)};
}

// A row of the additions grid: amount, name, percentage, fixed amount,
// addition flag, tax flag, tax base flag, discount base flag.
addition row(const char* amount, const char* name, const char* percent, const char* num_add, const char* no_add,
             const char* arzesh, const char* mabna = "0", const char* mabna_takhfif = "0") {
    addition a;
    a.amount = n(amount);
    a.name = QString::fromUtf8(name);
    a.percent_add = n(percent);
    a.num_add = QString::fromLatin1(num_add);
    a.no_add = QString::fromLatin1(no_add);
    a.arzesh = QString::fromLatin1(arzesh);
    a.mabna = QString::fromLatin1(mabna);
    a.mabna_takhfif = QString::fromLatin1(mabna_takhfif);
    return a;
}

struct totals_case {
    const char* name;
    std::vector<sales_line_figures> lines;
    std::vector<addition> additions;
    std::vector<const char*> amounts;  // each row's amount after the run
    const char* amount;
    const char* discount;
    const char* additions_total;
    const char* final_total;
};

// Parts S (subject to the tax) and E (exempt); X is no part.
const QHash<QString, int> parts{{QStringLiteral("S"), 0}, {QStringLiteral("E"), 1}};

TEST(sales_totals, the_additions_and_the_tax_are_worked_in_two_passes) {
    const totals_case cases[] = {
        // 9 % of 1,000,000 − 50,000 = 85,500; final 1,000,000 + 85,500 − 50,000.
        {"tax on the net base",
         {sold("S", "1", "1000000", "50000")},
         {row("0", "ماليات", "9", "0", "1", "1", "1")},
         {"85500"}, "1000000", "50000", "85500", "1035500"},
        {"tax on the gross base",
         {sold("S", "1", "1000000", "50000")},
         {row("0", "ماليات", "9", "0", "1", "1", "0")},
         {"90000"}, "1000000", "50000", "90000", "1040000"},
        // 100,000.5 rounds to the even 100,000.
        {"a deduction of the gross amount total",
         {sold("S", "1", "1000005")},
         {row("0", "تخفيف", "10", "0", "0", "0", "0", "1")},
         {"-100000"}, "1000005", "0", "-100000", "900005"},
        {"a deduction of the amount less the discounts",
         {sold("S", "1", "1000005", "100005")},
         {row("0", "تخفيف", "10", "0", "0", "0", "0", "0")},
         {"-90000"}, "1000005", "100005", "-90000", "810000"},
        {"a fixed deduction turns negative, a fixed addition stays",
         {},
         {row("20000", "كسر", "0", "0", "0", "0"), row("20000", "حمل", "0", "0", "1", "0")},
         {"-20000", "20000"}, "0", "0", "0", "0"},
        {"a row with a fixed amount keeps its amount and sign",
         {sold("S", "1", "100")},
         {row("500", "كسر", "0", "7", "0", "0")},
         {"500"}, "100", "0", "500", "600"},
        // An addition of 30,000 raises the gross base: 9 % of 1,030,000.
        {"an ordinary addition raises the gross base",
         {sold("S", "1", "1000000")},
         {row("30000", "حمل", "0", "0", "1", "0"), row("0", "ماليات", "9", "0", "1", "1", "0")},
         {"30000", "92700"}, "1000000", "0", "122700", "1122700"},
        // A deduction of 30,000 leaves the gross base and lowers the net one.
        {"an ordinary deduction and the gross base",
         {sold("S", "1", "1000000")},
         {row("30000", "كسر", "0", "0", "0", "0"), row("0", "ماليات", "9", "0", "1", "1", "0")},
         {"-30000", "90000"}, "1000000", "0", "60000", "1060000"},
        {"an ordinary deduction and the net base",
         {sold("S", "1", "1000000")},
         {row("30000", "كسر", "0", "0", "0", "0"), row("0", "ماليات", "9", "0", "1", "1", "1")},
         {"-30000", "87300"}, "1000000", "0", "57300", "1057300"},
        // The exempt line and the line whose part is missing are in the amount and
        // percentage bases only: the tax is 10 % of 1,000 + 30.
        {"exempt and unknown parts stay out of the tax base",
         {sold("S", "1", "1000"), sold("E", "2", "1000"), sold("X", "1", "1000")},
         {row("0", "ماليات", "10", "0", "1", "1", "0"), row("0", "عوارض", "1", "0", "1", "0", "0", "1")},
         {"103", "30"}, "3000", "0", "133", "3133"},
        // The tax of 12.5 rounds to 12 in the total and in the cell.
        {"a tax with a fraction rounds half to even",
         {sold("S", "1", "125")},
         {row("0", "ماليات", "10", "0", "1", "1", "0")},
         {"12"}, "125", "0", "12", "137"},
        {"a row without a name counts nowhere, only rounded",
         {sold("S", "1", "1000")},
         {row("2.5", "  ", "10", "0", "0", "0")},
         {"2"}, "1000", "0", "0", "1000"},
        {"company discounts count in the discount and the net base",
         {sold("S", "1", "1000", "0", "100")},
         {row("0", "ماليات", "10", "0", "1", "1", "1")},
         {"90"}, "1000", "100", "90", "990"},
    };
    for (const totals_case& c : cases) {
        std::vector<addition> rows = c.additions;
        const sales_totals t = sum_sales(c.lines, rows, parts);
        ASSERT_EQ(rows.size(), c.amounts.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].amount.to_string(), n(c.amounts[i]).to_string()) << c.name << " row " << i;
        EXPECT_EQ(t.amount.to_string(), n(c.amount).to_string()) << c.name;
        EXPECT_EQ(t.discount().to_string(), n(c.discount).to_string()) << c.name;
        EXPECT_EQ(t.additions.to_string(), n(c.additions_total).to_string()) << c.name;
        EXPECT_EQ(t.final_total().to_string(), n(c.final_total).to_string()) << c.name;
    }
}

}  // namespace sales_totals_cases
