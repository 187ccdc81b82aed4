/*
 * Recomputes one row of a sales document's line grid after a cell edit and decides which typed
 * characters a cell accepts. The overload with a connection reads the pack factor and wraps the
 * price rules in a callback, then hands over to the overload that works on the grid alone. That
 * one runs in a fixed order: percentage to discount, price, line arithmetic, blanking of zeros.
 * Results go back into the grid cells and nowhere else.
 */
#include "viewers/proforma/sale_line_grid.h"

#include "platform/text/text_input.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "viewers/sale_rules/sale_rules.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

namespace viewers::sales {

namespace {

namespace totals = viewers::totals;

// "%10" or "10%" of the amount, rounded; 0 empties the cell.
void percent_of_amount(ui::item_grid& grid, int row, int column) {
    // Text without a "%" leaves the cell as it is. With an amount of 2500, "%10" and "10%" both
    // become 250; 2.5% of 100 is 2.5 and rounds to 2.
    const QString typed = grid.cell(row, column).trimmed();
    QString number;
    if (typed.startsWith(QLatin1Char('%')))
        number = typed.mid(1);
    else if (typed.endsWith(QLatin1Char('%')))
        number = typed.left(typed.size() - 1);
    else
        return;
    const db::decimal amount = totals::figure_at(grid, row, grid.column_of(QStringLiteral("amount")));
    const db::decimal value = totals::round_even(totals::read_number(number) * amount / db::decimal(100));
    if (value.is_zero())
        grid.set_cell(row, column, QString());
    else
        totals::set_figure(grid, row, column, value, totals::pictures::whole);
}

// What a row shows once it is drawn again: a figure cell that reads 0 is
// empty (the quantity excepted).
void blank_zero_figures(ui::item_grid& grid, int row) {
    for (const char* field : {"carton", "fee", "amount", "takhfif", "takhfif_s"}) {
        const int column = grid.column_of(QString::fromLatin1(field));
        if (column >= 0 && !grid.cell(row, column).isEmpty() && totals::figure_at(grid, row, column).is_zero())
            grid.set_cell(row, column, QString());
    }
}

}  // namespace

void recalculate_sale_line(db::connection& conn, int company, const totals::sales_header& header,
                           ui::item_grid& grid, int row, int column, bool fee_locked) {
    const int part = grid.column_of(QStringLiteral("part"));
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    const int amount = grid.column_of(QStringLiteral("amount"));
    // The price rules run only when the callback is called, so an edit that needs no price costs
    // no price query. The captured references are used before this call returns.
    recalculate_sale_line(
        grid, row, column, purchase::stored_pack_factor(conn, company),
        [&](int r) {
            // The quantity is the one just typed, while the amount is still the one from before
            // this edit, because the line arithmetic runs later.
            return sale_rules::lookup_sale_price(conn, company,
                                                 {header.agent, header.customer, grid.cell(r, part),
                                                  totals::figure_at(grid, r, quantity),
                                                  totals::figure_at(grid, r, amount), header.date});
        },
        fee_locked);
}

void recalculate_sale_line(ui::item_grid& grid, int row, int column, const purchase::pack_factor& zarib1,
                           const price_lookup& price, bool fee_locked) {
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    const int fee = grid.column_of(QStringLiteral("fee"));
    if (column == grid.column_of(QStringLiteral("takhfif")) || column == grid.column_of(QStringLiteral("takhfif_s")))
        percent_of_amount(grid, row, column);
    // An open price column keeps a price that is not 0; a locked one is priced afresh at each
    // quantity change. This comes before the line arithmetic so that the amount is worked out from
    // the new price.
    if (column == quantity && (fee_locked || totals::figure_at(grid, row, fee).is_zero()))
        totals::set_figure(grid, row, fee, price(row), totals::pictures::whole);
    purchase::recalculate_line(grid, row, column, zarib1);
    // This goes last, since the steps above may write a 0 into a figure cell.
    blank_zero_figures(grid, row);
}

bool sale_line_key(const QString& field, QChar key) {
    if (field == QLatin1String("quantity") || field == QLatin1String("fee") || field == QLatin1String("amount"))
        return text_input::number_keypress(key);
    if (field == QLatin1String("takhfif") || field == QLatin1String("takhfif_s"))
        return text_input::percent_keypress(key);
    if (const QString mask = purchase::line_mask(field); !mask.isEmpty())
        return ui::mask_key_rule(mask)(key);
    return true;
}

}  // namespace viewers::sales
