#pragma once

// The two bulk tools of the production settings, without any window. Each
// runs in one transaction: a failure raises the database error and leaves
// every row as it was.

#include <functional>

namespace db {
class connection;
}

namespace production {

// Told after each step: how many of `total` are done.
using tool_progress = std::function<void(int done, int total)>;

struct recompute_result {
    int products = 0;
};

// Completes every product formula of the company that lacks its totals and
// copies each formula's cost price into its part's standard price, the
// products taken in number order:
// - a formula without a total stage time gets the sum of its product's stage
//   lines, written into every formula of that product code;
// - a formula without a cost price gets the sums of its material and expense
//   lines as its materials, expenses and cost price;
// - the part named by the formula's product code gets the cost price (the
//   one just worked out, or the stored one) as its standard price, so of two
//   formulas of one product the later one's price stands.
recompute_result recompute_products(db::connection& conn, int company, const tool_progress& progress = {});

struct rebuild_result {
    int codes = 0;
};

// Replaces the company's production expense codes with one code per
// account-finding row of the purposes 6 to 11 (the six cost elements), in
// account order, numbered from 1: the account code and its level-4 account's
// name (empty when there is none, cut to the expense code's 50 characters
// when longer). An account under two elements gives two codes.
rebuild_result rebuild_expense_codes(db::connection& conn, int company, const tool_progress& progress = {});

}  // namespace production
