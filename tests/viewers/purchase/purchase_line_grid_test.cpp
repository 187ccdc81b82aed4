/*
 * Checks how a purchase line is recalculated after one of its cells is committed, and how an exact
 * figure is kept beside its formatted cell text. The first test runs a table of rows through
 * recalculate_line with a stand-alone pack factor lookup, so no database is involved. The second
 * works on a one-cell grid through set_figure and figure_at.
 */
#include "viewers/purchase/purchase_line_grid.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/grid_figures.h"

#include <gtest/gtest.h>
#include <map>

using viewers::purchase::recalculate_line;

namespace {

// One row before and after the recalculation. The committed column matters as much as the values,
// since it decides which cell is derived from which.
struct line_case {
    const char* name;
    const char* part;
    const char* quantity;
    const char* carton;
    const char* fee;
    const char* amount;
    const char* changed;  // the committed column
    // The cells after the recalculation.
    const char* quantity_after;
    const char* fee_after;
    const char* amount_after;
};

TEST(purchase_line_grid, a_committed_cell_recomputes_its_row) {
    // Amounts round to whole numbers with halves going to the even neighbour: 0.5 × 5 = 2.5 gives
    // 2, while 1.5 × 5 = 7.5 gives 8. A derived price keeps two places, 1,000 / 3 = 333.33. With
    // packs, 2 × 12 = 24 replaces the quantity, and the amount follows as 24 × 10 = 240. The
    // quantity is rewritten without separators whichever column was committed, but a typed price
    // keeps its own.
    const line_case cases[] = {
        {"quantity times price", "P", "3", "", "1,250", "", "quantity", "3", "1,250", "3,750"},
        {"price times quantity", "P", "3", "", "1250", "", "fee", "3", "1250", "3,750"},
        {"a half rounds to even, down", "P", "0.5", "", "5", "", "quantity", "0.5", "5", "2"},
        {"a half rounds to even, up", "P", "1.5", "", "5", "", "fee", "1.5", "5", "8"},
        {"an amount beyond the column is emptied", "P", "1,000,000", "", "2,000,000", "77", "fee", "1000000",
         "2,000,000", ""},
        {"a price from the amount", "P", "3", "", "", "1,000", "amount", "3", "333.33", "1,000"},
        {"no price without a quantity", "P", "", "", "9", "1,000", "amount", "", "9", "1,000"},
        {"a price on an empty quantity makes the amount zero, shown empty", "P", "", "", "9", "5", "fee", "", "9",
         ""},
        {"packs through the pack factor", "Z12", "1", "2", "10", "", "carton", "24", "10", "240"},
        {"packs of a part without a factor change nothing", "Z0", "1", "2", "10", "10", "carton", "1", "10", "10"},
        {"packs of a code that is no part change nothing", "X", "1", "2", "10", "10", "carton", "1", "10", "10"},
        {"zero packs change nothing", "Z12", "1", "0", "10", "10", "carton", "1", "10", "10"},
        {"another column only rewrites the quantity", "P", "1,250.5", "", "2", "7", "description", "1250.5", "2",
         "7"},
        {"a third decimal rounds half to even", "P", "2.125", "", "", "", "part", "2.12", "", ""},
        {"a whole quantity has no point", "P", "12.00", "", "", "", "part", "12", "", ""},
    };
    // Z0 has a factor of zero and X has no entry; these are different answers from the lookup, and
    // both must leave the row unchanged.
    const std::map<QString, db::decimal> factors{{QStringLiteral("Z12"), db::decimal(12)},
                                                 {QStringLiteral("Z0"), db::decimal(0)}};
    const viewers::purchase::pack_factor zarib1 = [&factors](const QString& part) -> std::optional<db::decimal> {
        const auto f = factors.find(part.trimmed());
        // No value means the code is not a part at all, as opposed to a part whose factor is 0.
        if (f == factors.end())
            return std::nullopt;
        return f->second;
    };
    for (const line_case& c : cases) {
        // A new grid for each case keeps figures remembered for one row from reaching the next.
        ui::item_grid grid;
        grid.set_columns({{QStringLiteral("part"), {}}, {QStringLiteral("quantity"), {}}, {QStringLiteral("carton"), {}},
                          {QStringLiteral("fee"), {}}, {QStringLiteral("amount"), {}}, {QStringLiteral("description"), {}}});
        // The values follow the column order above, so cells 1, 3 and 4 checked below are
        // quantity, fee and amount.
        grid.set_rows({{QString::fromLatin1(c.part), QString::fromLatin1(c.quantity), QString::fromLatin1(c.carton),
                        QString::fromLatin1(c.fee), QString::fromLatin1(c.amount), QString()}});
        recalculate_line(grid, 0, grid.column_of(QString::fromLatin1(c.changed)), zarib1);
        EXPECT_EQ(grid.cell(0, 1), QString::fromLatin1(c.quantity_after)) << c.name;
        EXPECT_EQ(grid.cell(0, 3), QString::fromLatin1(c.fee_after)) << c.name;
        EXPECT_EQ(grid.cell(0, 4), QString::fromLatin1(c.amount_after)) << c.name;
    }
}

TEST(purchase_line_grid, a_figure_kept_beside_its_cell_reads_back_exact_until_the_cell_is_typed_into) {
    ui::item_grid grid;
    grid.set_columns({{QStringLiteral("amount"), {}}});
    grid.set_rows({{QString()}});
    viewers::totals::set_figure(grid, 0, 0, db::decimal::from_text(u"111111.03"), QStringLiteral("###,###"));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("111,111"));
    // The cell shows no decimals, yet the .03 must survive; parsing the shown text would give
    // 111111.
    EXPECT_EQ(viewers::totals::figure_at(grid, 0, 0), db::decimal::from_text(u"111111.03"));
    grid.set_cell(0, 0, QStringLiteral("2,500"));
    // Once the text no longer matches what was written with the figure, the cell's own text
    // counts: "2,500" reads as 2500.
    EXPECT_EQ(viewers::totals::figure_at(grid, 0, 0), db::decimal(2500));
    // A figure written again under the same text takes the place of the
    // one kept before.
    viewers::totals::set_figure(grid, 0, 0, db::decimal::from_text(u"111111.03"), QStringLiteral("###,###"));
    // Both figures show as "111,111", so the text cannot tell them apart; the later write has to
    // replace the kept 111111.03.
    viewers::totals::set_figure(grid, 0, 0, db::decimal(111111), QStringLiteral("###,###"));
    EXPECT_EQ(viewers::totals::figure_at(grid, 0, 0), db::decimal(111111));
    // A figure comes back with its places, whether its text shows them or not.
    for (const char16_t* figure : {u"1.50", u"1.5", u"-0.25", u"0.00", u"0", u"1234.5"}) {
        viewers::totals::set_figure(grid, 0, 0, db::decimal::from_text(figure), QStringLiteral("###,###.##"));
        // Compared as text rather than by value, so that the number of places is checked as well.
        EXPECT_EQ(viewers::totals::figure_at(grid, 0, 0).to_string(), db::decimal::from_text(figure).to_string())
            << QString::fromUtf16(figure).toStdString();
    }
}

}  // namespace
