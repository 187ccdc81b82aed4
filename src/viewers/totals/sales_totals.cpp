/*
 * Computes the totals of sales and return documents from their line and addition grids and shows
 * them in labels. For a sale the company discounts are looked up and written into the lines first,
 * because the sums depend on them; a return takes its lines as they stand. The sums then recompute
 * the additions in two passes, `arzesh` 0 before `arzesh` 1, as the second pass builds its base
 * from the first. New amounts go back into the additions grid, and the line grid's current cell is
 * set again at the end.
 */
#include "viewers/totals/sales_totals.h"

#include "platform/ui/grid/item_grid.h"
#include "viewers/sale_rules/sale_rules.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"
#include "viewers/totals/purchase_totals.h"
#include "viewers/totals/totals_labels.h"

#include <QLabel>

namespace viewers::totals {

namespace {

const db::decimal hundred(100);
const db::decimal one(1);

// Reads the cell as a number, so " 1" matches 1. An empty cell reads as 0 and therefore matches
// the value 0, which puts a row with an empty `arzesh` into the first pass of sum_sales.
bool flag_is(const QString& cell, int value) { return read_number(cell) == db::decimal(value); }

// A row without percentage and fixed amount keeps its amount; a deduction's
// is made negative.
void sign_fixed_row(addition& a) {
    if (!a.is_addition() && a.amount.sign() > 0)
        a.amount = -a.amount;
}

// Steps 2 to 4 on the grids as they stand, the line grid's current cell made
// current again.
sales_totals sum_sales_grids(db::connection& conn, int company, const std::vector<sales_line_figures>& figures,
                             ui::item_grid& lines, ui::item_grid& additions, int current_row, int current_column,
                             bool exact_additions);

}  // namespace

// Example: one line of 1000 with both discounts 50, its part's `arzesh` 0. A 10 percent addition
// with `arzesh` 0 and `mabna_takhfif` 0 takes 900 as its base and gives 90. The second pass then
// has a gross base of 1000 + 90 = 1090 and a net base of 900 + 90 = 990, so a 9 percent row gives
// 89.1 with `mabna` 1 and 98.1 otherwise. The tick flag plays no part here.
sales_totals sum_sales(const std::vector<sales_line_figures>& lines, std::vector<addition>& additions,
                       const QHash<QString, int>& part_arzesh, bool exact_additions) {
    sales_totals t;
    t.additions_exact = exact_additions;
    // Decides what enters the additions total: the amount as computed, or its rounded value. In
    // the second pass an amount of 89.1 adds 89.1 when exact and 89 when not, while the row itself
    // ends up as 89 either way.
    auto counted = [exact_additions](const db::decimal& amount) {
        return exact_additions ? amount : round_even(amount);
    };
    db::decimal taxable_gross, taxable_net;
    for (const sales_line_figures& l : lines) {
        const auto part = part_arzesh.constFind(l.part.trimmed());
        // A part that was not found is left out of both taxable sums, though its line still counts
        // in the totals below.
        if (part != part_arzesh.constEnd() && *part == 0) {
            taxable_gross += l.amount;
            taxable_net += l.amount - l.takhfif - l.takhfif_s;
        }
        t.amount += l.amount;
        t.quantity += l.quantity;
        t.line_discount += l.takhfif;
        t.company_discount += l.takhfif_s;
    }
    // Two sums for the two bases of the second pass: `positive` leaves deductions out, `with_sign`
    // lets them lower the base. A deduction of 90 changes the gross base by nothing and the net
    // base by -90.
    db::decimal positive, with_sign;
    for (addition& a : additions) {
        if (!a.name.trimmed().isEmpty() && flag_is(a.arzesh, 0)) {
            if (!a.percent_add.is_zero()) {
                const db::decimal base =
                    flag_is(a.mabna_takhfif, 1) ? t.amount : t.amount - t.line_discount - t.company_discount;
                // Rounded before it is counted, so a percentage row of this pass adds a whole
                // number to the sums even when exact additions are asked for.
                const db::decimal value = round_even(base * a.percent_add / hundred);
                a.amount = a.is_addition() ? value : -value;
            } else if (read_number(a.num_add).is_zero()) {
                sign_fixed_row(a);
            }
            t.additions += counted(a.amount);
            if (a.amount.sign() > 0)
                positive += a.amount;
            with_sign += a.amount;
        }
        // Comes after the sums, which have already taken a fixed row's amount with all its places.
        // It also rounds the rows that wait for the second pass.
        a.amount = round_even(a.amount);
    }
    const db::decimal gross_base = taxable_gross + positive;
    const db::decimal net_base = taxable_net + with_sign;
    for (addition& a : additions) {
        if (!a.name.trimmed().isEmpty() && flag_is(a.arzesh, 1)) {
            if (!a.percent_add.is_zero()) {
                // Left unrounded until the row has been counted, so that an exact additions total
                // keeps the places the row's own cell loses.
                const db::decimal value = (flag_is(a.mabna, 1) ? net_base : gross_base) * a.percent_add / hundred;
                a.amount = a.is_addition() ? value : -value;
            } else if (read_number(a.num_add).is_zero()) {
                sign_fixed_row(a);
            }
            t.additions += counted(a.amount);
        }
        a.amount = round_even(a.amount);
    }
    return t;
}

// There is no tick column here, so additions_in_grid reads these rows as not applied. The amount
// stands in column 0, which show_sales_additions relies on when it keeps the exact figures.
std::vector<ui::grid_column> sales_addition_columns() {
    std::vector<ui::grid_column> c{{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500, 9},
                                   {QStringLiteral("name"), QStringLiteral("نام "), 2500},
                                   {QStringLiteral("serial"), QStringLiteral("سريال"), 900}};
    c[1].read_only = true;
    c[2].read_only = true;
    for (const char* f : {"percent_add", "num_add", "no_add", "arzesh", "mabna", "mabna_takhfif", "takhfif"}) {
        ui::grid_column g{QString::fromLatin1(f), QString::fromLatin1(f), 0};
        g.hidden = true;
        c.push_back(g);
    }
    return c;
}

void show_sales_additions(ui::item_grid& grid, const std::vector<addition>& rows) {
    // Brings stored flags to one form: "1" becomes " 1" and an empty one becomes " 0". Readers
    // must compare them as numbers, since the leading blank defeats a plain text comparison.
    auto flag = [](const QString& stored) { return signed_text(read_number(stored)); };
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const addition& a : rows)
        cells.push_back({pictured(a.amount, pictures::addition), a.name, a.serial, signed_text(a.percent_add),
                         flag(a.num_add), flag(a.no_add), flag(a.arzesh), flag(a.mabna), flag(a.mabna_takhfif),
                         flag(a.takhfif)});
    grid.set_rows(cells);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        keep_figure(grid, i, 0, rows[static_cast<std::size_t>(i)].amount);
}

std::vector<sales_line_figures> sales_lines_in_grid(const ui::item_grid& grid, bool discounts_of_parts) {
    const int part = grid.column_of(QStringLiteral("part"));
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    const int amount = grid.column_of(QStringLiteral("amount"));
    const int takhfif = grid.column_of(QStringLiteral("takhfif"));
    const int takhfif_s = grid.column_of(QStringLiteral("takhfif_s"));
    std::vector<sales_line_figures> out;
    out.reserve(static_cast<std::size_t>(grid.data_row_count()));
    for (int r = 0; r < grid.data_row_count(); ++r) {
        QString code = grid.cell(r, part);
        // Worked out before `code` is moved into the figures, after which its text can no longer
        // be relied on. With `discounts_of_parts` false, a line with a part starts at discount
        // zero for the caller to fill in, while a line without a part keeps the discount in its
        // cell.
        const bool asked = !discounts_of_parts && !code.trimmed().isEmpty();
        out.push_back({std::move(code), figure_at(grid, r, quantity), figure_at(grid, r, amount),
                       figure_at(grid, r, takhfif), asked ? db::decimal() : figure_at(grid, r, takhfif_s)});
    }
    return out;
}

std::vector<sales_line_figures> refresh_company_discounts(db::connection& conn, int company, const sales_header& header,
                                                          ui::item_grid& lines) {
    std::vector<sales_line_figures> figures = sales_lines_in_grid(lines, false);
    // Every line with a part asked afresh.
    std::vector<sale_rules::sale_line> asked;
    // Remembers which line each question came from. Lines without a part are skipped, so with a
    // blank second line the answers 0 and 1 belong to rows 0 and 2.
    std::vector<std::size_t> asking;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (!figures[i].part.trimmed().isEmpty()) {
            asked.push_back({header.agent, header.customer, figures[i].part, figures[i].quantity, figures[i].amount,
                             header.date});
            asking.push_back(i);
        }
    const std::vector<db::decimal> discounts = sale_rules::lookup_sale_discounts(conn, company, asked);
    // Only the cells whose discount changed are written and painted again:
    // a cell that shows the discount's text and reads back as the very
    // figure (its places included) stays as it is.
    const int takhfif_s = lines.column_of(QStringLiteral("takhfif_s"));
    for (std::size_t k = 0; k < asking.size(); ++k) {
        const int row = static_cast<int>(asking[k]);
        const db::decimal& discount = discounts[k];
        // Set even when the cell needs no writing, because sales_lines_in_grid left a zero here
        // and the caller sums these figures instead of reading the grid again.
        figures[asking[k]].takhfif_s = discount;
        const QString shown = pictured(discount, pictures::whole);
        const db::decimal standing = figure_at(lines, row, takhfif_s);
        if (standing.scale() == discount.scale() && standing == discount && lines.cell(row, takhfif_s) == shown)
            continue;
        lines.set_cell(row, takhfif_s, shown);
        // Kept after the text is set, since the kept figure is tied to the text then in the cell;
        // in the other order figure_at would fall back to the rounded text.
        keep_figure(lines, row, takhfif_s, discount);
    }
    return figures;
}

sales_totals compute_sales_totals(db::connection& conn, int company, const sales_header& header, ui::item_grid& lines,
                                  ui::item_grid& additions, bool exact_additions) {
    // Noted before the discounts are written into the grid, so that the cell current at the start
    // is the one made current again.
    const int current_row = lines.currentRow(), current_column = lines.currentColumn();
    const std::vector<sales_line_figures> figures = refresh_company_discounts(conn, company, header, lines);
    return sum_sales_grids(conn, company, figures, lines, additions, current_row, current_column, exact_additions);
}

// Totals of the lines alone: with no additions there is nothing to apply a taxable base to, so an
// empty part map is enough and the parts are not queried. The company discounts are still looked
// up and written.
sales_totals compute_line_totals(db::connection& conn, int company, const sales_header& header, ui::item_grid& lines) {
    const int current_row = lines.currentRow(), current_column = lines.currentColumn();
    std::vector<addition> none;
    const sales_totals t = sum_sales(refresh_company_discounts(conn, company, header, lines), none, {});
    if (current_row >= 0 && current_row < lines.rowCount())
        lines.setCurrentCell(current_row, current_column);
    return t;
}

// Looks up no discounts and leaves the line cells unwritten; the additions are totalled exactly.
sales_totals compute_return_totals(db::connection& conn, int company, ui::item_grid& lines, ui::item_grid& additions) {
    return sum_sales_grids(conn, company, sales_lines_in_grid(lines), lines, additions, lines.currentRow(),
                           lines.currentColumn(), true);
}

namespace {

// The `arzesh` of the lines' parts by trimmed code.
QHash<QString, int> line_part_arzesh(db::connection& conn, int company, const std::vector<sales_line_figures>& lines) {
    std::vector<QString> codes;
    codes.reserve(lines.size());
    for (const sales_line_figures& l : lines)
        codes.push_back(l.part.trimmed());
    return totals::read_part_arzesh(conn, company, std::move(codes));
}

sales_totals sum_sales_grids(db::connection& conn, int company, const std::vector<sales_line_figures>& figures,
                             ui::item_grid& lines, ui::item_grid& additions, int current_row, int current_column,
                             bool exact_additions) {
    const QHash<QString, int> part_arzesh = line_part_arzesh(conn, company, figures);
    std::vector<addition> rows = additions_in_grid(additions);
    const sales_totals t = sum_sales(figures, rows, part_arzesh, exact_additions);
    // Painting is held back while the amounts are written, so the grid repaints once and not for
    // each cell.
    additions.setUpdatesEnabled(false);
    show_addition_amounts(additions, rows);
    additions.setUpdatesEnabled(true);
    // The row is -1 when no cell was current, and then none is set.
    if (current_row >= 0 && current_row < lines.rowCount())
        lines.setCurrentCell(current_row, current_column);
    return t;
}

}  // namespace

void sales_labels::reset() {
    // Labels a view does not have are null and are skipped.
    for (QLabel* l : {sum_quantity, SUM_AMOUNT, sum_sayer, sum_takhfif, sum_final, sum_takhfif_s})
        if (l)
            l->setText(QStringLiteral("0"));
}

void sales_labels::show(const sales_totals& t) {
    sum_quantity->setText(pictured(t.quantity, pictures::quantity_total));
    // A view with a separate company discount label shows the two discounts apart; otherwise one
    // label takes the value of discount(). Apart from this label and `sum_sayer`, the labels must
    // be set, as they are used without a check.
    if (sum_takhfif_s) {
        sum_takhfif->setText(pictured(t.line_discount, pictures::whole));
        sum_takhfif_s->setText(pictured(t.company_discount, pictures::whole));
    } else {
        sum_takhfif->setText(pictured(t.discount(), pictures::whole));
    }
    // A total of zero leaves this label empty, because the picture has "#" places only; reset()
    // writes "0" instead.
    SUM_AMOUNT->setText(pictured(t.amount, pictures::whole));
    colour_label(sum_final, sign_colour(t.final_total()));
    sum_final->setText(pictured(t.final_total(), pictures::whole));
    if (sum_sayer) {
        colour_label(sum_sayer, sign_colour(t.additions));
        // The picture alone would round a half away from zero, so an exact 2.5 is first rounded to
        // even and shows "2", not "3". A total that is not exact is already a sum of rounded
        // amounts.
        sum_sayer->setText(pictured(t.additions_exact ? round_even(t.additions) : t.additions, pictures::whole));
    }
}

}  // namespace viewers::totals
