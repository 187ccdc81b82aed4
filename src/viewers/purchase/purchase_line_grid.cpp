/*
 * Recomputes one row of the line grid after an edit and supplies the two things that this needs
 * from outside, the input masks and the pack factor of a part. recalculate_line normalises the
 * quantity first and then follows the edited column: quantity and price lead to the amount, packs
 * lead to the quantity and on to the amount, and the amount leads back to the price. Results go
 * straight into the grid's cells, from which later steps read them again.
 */
#include "viewers/purchase/purchase_line_grid.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

#include <map>

namespace viewers::purchase {

namespace {

namespace totals = viewers::totals;

const QString plain_quantity = QStringLiteral("#########.##");
const QString price_picture = QStringLiteral("###,###.##");

}  // namespace

// The returned function holds the connection by reference, so it must not outlive it; the company
// is copied. Each call runs a query, which recalculate_line causes only for an edit of the packs.
pack_factor stored_pack_factor(db::connection& conn, int company) {
    return [&conn, company](const QString& part) -> std::optional<db::decimal> {
        const db::row_set r = conn.query(
            QStringLiteral("SELECT zarib1 FROM stock_part WHERE company = ? AND number = ?"), {company, part.trimmed()});
        if (r.record_count() == 0)
            return std::nullopt;
        return db::decimal::from_variant(r.rows().front().value(0));
    };
}

QString line_mask(const QString& field) {
    static const std::map<QString, QString> masks{
        {QStringLiteral("carton"), QStringLiteral("####.#")},
        {QStringLiteral("request"), QStringLiteral("#####")},
        {QStringLiteral("expire_date"), QStringLiteral("####/##/##")},
        {QStringLiteral("tolid_date"), QStringLiteral("####/##/##")},
        {QStringLiteral("dollar_convert"), QStringLiteral("###,###,###")},
        {QStringLiteral("dabir"), QStringLiteral("#####")}};
    const auto m = masks.find(field);
    // An empty result means no mask, and line_columns then sets no key rule.
    return m == masks.end() ? QString() : m->second;
}

void recalculate_line(ui::item_grid& grid, int row, int column, const pack_factor& zarib1) {
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    const int fee = grid.column_of(QStringLiteral("fee"));
    const int amount = grid.column_of(QStringLiteral("amount"));
    const int carton = grid.column_of(QStringLiteral("carton"));
    // Half to even means that 2.345 becomes 2.34 and 2.355 becomes 2.36. This comes before the
    // branches so that they calculate with the rounded quantity.
    if (!grid.cell(row, quantity).trimmed().isEmpty())
        totals::set_figure(grid, row, quantity, totals::round_even(totals::figure_at(grid, row, quantity), 2),
                           plain_quantity);
    auto amount_from_quantity = [&] {
        // Quantity 3 at price 250.5 gives 751.5, rounded to 752.
        const db::decimal a =
            totals::round_even(totals::figure_at(grid, row, quantity) * totals::figure_at(grid, row, fee), 0);
        if (a > db::decimal(qint64(999999999999)))
            grid.set_cell(row, amount, QString());
        else
            totals::set_figure(grid, row, amount, a, totals::pictures::whole);
    };
    if (column == quantity || column == fee) {
        amount_from_quantity();
    } else if (column == carton) {
        const db::decimal packs = totals::figure_at(grid, row, carton);
        if (packs.is_zero())
            return;
        const std::optional<db::decimal> factor = zarib1(grid.cell(row, grid.column_of(QStringLiteral("part"))));
        if (!factor || factor->is_zero())
            return;
        // The quantity must be written before the amount is worked out, since the lambda reads it
        // back from the grid: factor 12 and 4 packs give 48, and at price 100 an amount of 4800.
        totals::set_figure(grid, row, quantity, *factor * packs, totals::pictures::quantity);
        amount_from_quantity();
    } else if (column == amount) {
        const db::decimal q = totals::figure_at(grid, row, quantity);
        if (q.is_zero())
            return;
        // Amount 1000 on quantity 3 gives 333.33. The amount is not worked out again from that
        // price, so the typed 1000 stays.
        const db::decimal price = totals::round_even(totals::figure_at(grid, row, amount) / q, 2);
        if (price > db::decimal::from_text(u"999999999999.99"))
            grid.set_cell(row, fee, QString());
        else
            totals::set_figure(grid, row, fee, price, price_picture);
    }
}

}  // namespace viewers::purchase
