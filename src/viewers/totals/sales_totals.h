#pragma once

// The figures under the lines of a sales document view, worked out afresh
// from what its two grids hold, in the order the sales program works them:
//
//     totals::sales_header h{agent_code, customer_code, MDATE->date_text()};
//     totals::sales_totals t = totals::compute_sales_totals(conn, company, h, *SSDBGRID1, *SSDBGrid3);
//     labels.show(t);
//
//   1. every line with a part gets its company discount (`takhfif_s`) from
//      the discount rules, looked up afresh;
//   2. the lines add up: quantity, amount, line and company discounts, and
//      the taxable gross (amounts) and net (less both discounts) of the
//      lines whose part is subject to the value-added tax (a part that is
//      not there is not);
//   3. first pass, the named ordinary rows (`arzesh` 0): a percentage row
//      is percent × (the amount total, or with `mabna_takhfif` other than 1
//      the amount total less both discounts) / 100, rounded, negative for a
//      deduction; a row without percentage and fixed amount keeps its
//      amount, a deduction's made negative;
//   4. second pass, the named tax rows (`arzesh` 1), on the gross base
//      (taxable gross + the positive ordinary rows) or with `mabna` 1 the
//      net base (taxable net + every ordinary row with its sign);
//   every row's amount is rounded after each pass; rounding is to a whole
//   number, an exact half to the even neighbour. The final total is the
//   amount total + the additions − both discounts.

#include "platform/db/decimal.h"
#include "viewers/totals/additions.h"

#include <QHash>
#include <QString>
#include <vector>

class QLabel;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace viewers::totals {

// What the totals read of a line.
struct sales_line_figures {
    QString part;  // as the cell holds it
    db::decimal quantity, amount, takhfif, takhfif_s;
};

struct sales_totals {
    db::decimal quantity;
    db::decimal amount;
    db::decimal line_discount;     // every line's `takhfif`
    db::decimal company_discount;  // every line's `takhfif_s`
    db::decimal additions;         // the rounded amounts of the named ordinary and tax rows
    // The additions as they stand (a return's): the ordinary percentage
    // rows rounded, the tax and fixed rows with their fractions; the label
    // shows them rounded half to even, the final total keeps the fraction.
    bool additions_exact = false;
    db::decimal discount() const { return line_discount + company_discount; }
    db::decimal final_total() const { return amount + additions - line_discount - company_discount; }
};

// Steps 2 to 4 on lines whose company discounts are set: the additions'
// amounts recomputed in place. `part_arzesh` holds the `arzesh` of each
// part found, by trimmed code.
sales_totals sum_sales(const std::vector<sales_line_figures>& lines, std::vector<addition>& additions,
                       const QHash<QString, int>& part_arzesh, bool exact_additions = false);

// The header values the discount rules are asked with.
struct sales_header {
    QString agent;
    QString customer;
    QString date;
};

// The sales additions grid `SSDBGrid3`: "مبلغ", "نام " (locked), "سريال"
// (locked) shown, the definition's fields hidden; no tick column.
std::vector<ui::grid_column> sales_addition_columns();
// Fills it with the rows: the amount through "###,###,###" (kept exact),
// the name and key as stored, the fields as signed text.
void show_sales_additions(ui::item_grid& grid, const std::vector<addition>& rows);

// The sales lines as a grid holds them now (`part`, `quantity`, `amount`,
// `takhfif`, `takhfif_s`); without `discounts_of_parts` the company discount
// of a line with a part is left 0 unread, for it is about to be looked up.
std::vector<sales_line_figures> sales_lines_in_grid(const ui::item_grid& grid, bool discounts_of_parts = true);

// Step 1 on a line grid: every line with a part gets its company discount
// from the rules, written into its `takhfif_s` cell (the grid repainted
// once); the lines as they then stand.
std::vector<sales_line_figures> refresh_company_discounts(db::connection& conn, int company, const sales_header& header,
                                                          ui::item_grid& lines);

// The whole run on a view's two grids: the company discounts written into
// the line grid, the additions' recomputed amounts into theirs. With
// `exact_additions` (the pro-forma's) the additions count as they stand,
// as for a return.
sales_totals compute_sales_totals(db::connection& conn, int company, const sales_header& header, ui::item_grid& lines,
                                  ui::item_grid& additions, bool exact_additions = false);

// The run for a document without additions (a customer request): the
// company discounts and the sums of the lines; no part is looked up.
sales_totals compute_line_totals(db::connection& conn, int company, const sales_header& header, ui::item_grid& lines);

// The same run for a document without company discounts (a sales return):
// no discount is looked up, every line's `takhfif_s` counts as 0 (its grid
// need not have the column), so the ordinary percentage rows are taken of
// the amount total less the line discounts; the additions count as they
// stand (additions_exact).
sales_totals compute_return_totals(db::connection& conn, int company, ui::item_grid& lines, ui::item_grid& additions);

// The five labels under the lines of a sales view: the quantity through
// "###,##0.0#", the others through "###,###" (zero shows empty, a whole
// number rounded half away from zero); "جمع عوارض" and "جمع نهايي" blue
// above zero and red otherwise. A view with a label of its own for the
// company discounts shows the line discounts alone in `sum_takhfif`; a view
// without additions has no `sum_sayer`.
struct sales_labels {
    QLabel* sum_quantity = nullptr;
    QLabel* SUM_AMOUNT = nullptr;
    QLabel* sum_sayer = nullptr;
    QLabel* sum_takhfif = nullptr;
    QLabel* sum_final = nullptr;
    QLabel* sum_takhfif_s = nullptr;
    void reset();  // every label "0"
    void show(const sales_totals& t);
};

}  // namespace viewers::totals
