#pragma once

// The estimated cost calculation without any window: what one unit of every
// product of a month would have cost under changed expense totals, material
// fees, material quantities and stage times.
//
//     costing::estimate_input in;
//     in.month = {first, last};
//     in.list = {first, last};
//     in.fees.push_back({QStringLiteral("M1"), fee_raise, decimal(10)});
//     if (const std::optional<QString> bad = costing::estimate_problem(in)) ...   // shown, nothing run
//     const costing::run_result r = costing::run_estimate(conn, company, in, settings);
//
// The run works on the virtual columns of the formulas (a what-if copy that
// belongs to the whole company) and writes `tamam_virtual` and
// `tamam_r_virtual` of the cards. Every change is worked out by the database
// in whole units of the column's own scale, rounded half away from zero, so
// both back ends store the same digits after each update. One company's runs
// wait for each other: the run holds a lock from the reset to the last card.

#include "production/costing/costing.h"

#include <optional>

namespace production::costing {

// The options of a change row: decrease, increase, equal (set), or none.
enum class change_option { none, decrease, increase, equal };
// The option of a grid's text ("كاهش", "افزايش", "مساوي"); anything else is none.
change_option option_of(const QString& text);
const QStringList& option_texts();  // decrease, increase, equal

struct expense_change {
    change_option option = change_option::none;
    db::decimal amount;
};
// A fee change (amount per unit of the material) or a quantity change (a
// percentage) of one raw material; a stage time change uses `code` for the
// stage name.
struct line_change {
    QString code;
    change_option option = change_option::none;
    db::decimal amount;
};

struct estimate_input {
    date_range month;  // the products' final cards
    date_range list;   // the ledger and the cards written
    std::array<expense_change, 6> expenses;  // in cost_element order
    std::vector<line_change> fees;
    QStringList fee_products;  // empty: every product
    std::vector<line_change> quantities;
    QStringList quantity_products;
    std::vector<line_change> stages;
    QStringList stage_products;
};

// The first thing wrong with the change rows, as the notice to show; rows
// of the material and stage grids without a code or name are not checked.
// The expense rows are checked in `expense_order`, the order of their grid.
std::optional<QString> estimate_problem(const estimate_input& in);

// The rows of the expense grid: the element of each row and its label.
struct expense_row_label {
    cost_element element;
    QString name;
};
const std::array<expense_row_label, 6>& expense_order();

// Step by step, for tests and the run: the reset of the virtual columns
// from the actual ones and the three kinds of change, in row order.
void reset_virtual_columns(db::connection& conn, int company);
void change_virtual_fees(db::connection& conn, int company, const std::vector<line_change>& rows,
                       const QStringList& products);
void change_virtual_quantities(db::connection& conn, int company, const std::vector<line_change>& rows,
                            const QStringList& products);
void change_virtual_stage_times(db::connection& conn, int company, const std::vector<line_change>& rows,
                         const QStringList& products);

// The products with a final card in the range: plain quantity, the material
// standard from the virtual amounts of every formula of the product and the
// hours from the virtual stage times.
std::vector<costing_row> estimate_products(db::connection& conn, int company, const date_range& range);

// The six totals of the run: the fixed total of the settings when it is not
// 0, else the absolute ledger balance of the list range over every centre;
// then changed by the expense rows (a decrease may make it negative).
element_values estimate_totals(db::connection& conn, int company, const estimate_input& in,
                               const production_settings& settings);

// The whole run, under the card range lock in one transaction: the
// reset, the changes, the work table and the cards. A month without a final
// card commits only the reset and the changes (status no_cards).
run_result run_estimate(db::connection& conn, int company, const estimate_input& in,
                        const production_settings& settings);

}  // namespace production::costing
