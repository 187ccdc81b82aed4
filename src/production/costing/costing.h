#pragma once

// The cost calculation without any window: from the finalised production
// cards of a date range, the product formulas and the ledger's expense
// balances, the cost price of one unit of every product, element by
// element, and its writing into the cards.
//
//     const production_settings s = read_production_settings(conn, company);
//     const costing::run_result r =
//         costing::run_monthly(conn, company, {first, last}, month, costing::mode::all_products, s);
//     if (r.status == costing::run_status::no_cards) ...  // nothing written
//
// The pieces are public for the estimate, which costs the same rows under
// changed totals and standards: element totals from the ledger, the
// products of a range with their equivalent quantities, the running sums,
// the ten allocation bases and the per-connection work table.
//
// Every amount is a db::decimal; sums of stored values are taken in whole
// units by the database (hundredths of a percent, cents, ...), so both
// back ends give the same figures to the last stored digit.

#include "platform/db/decimal.h"
#include "production/costing/cost_elements.h"

#include <QString>
#include <array>
#include <map>
#include <functional>
#include <vector>

namespace db {
class connection;
}

namespace production {
struct production_settings;
}

namespace production::costing {

// Both dates included, compared as 'yyyy/mm/dd' text.
struct date_range {
    QString first;
    QString last;
};

enum class mode { all_products, by_project };

using element_values = std::array<db::decimal, 6>;  // in cost_element order

// A stored numeric column as a whole number of 10^-scale units, rounded
// half away from zero, for sums the database takes exactly on both back
// ends (the embedded one keeps such a column as a REAL).
QString whole_units_sql(const QString& column, int scale);
// 10^-scale, exact: a sum of whole units times unit(scale) is the decimal.
db::decimal unit(int scale);

// Per product (its code trimmed), summed exactly to two places: `column` of
// its formula's material lines (`m.amount`; the estimate's
// `m.amount_virtual`), and `column` of its stage times (`period`; the
// estimate's `period_virtual`).
std::map<QString, db::decimal> formula_material_totals(db::connection& conn, int company, const QString& column);
std::map<QString, db::decimal> stage_time_totals(db::connection& conn, int company, const QString& column);

// --- element totals from the ledger -------------------------------------

// The element's total over the range for the whole company: its fixed total
// when the settings hold one, else the absolute balance of its accounts
// over the lines of production centres (list 3).
db::decimal company_element_total(db::connection& conn, int company, cost_element e, const date_range& range,
                                  const production_settings& settings);
// All six, in element order.
element_values company_element_totals(db::connection& conn, int company, const date_range& range,
                                      const production_settings& settings);
// The absolute balance of the element's accounts over every final line of
// the range, whatever its centre; the fixed totals play no part.
db::decimal ledger_element_total(db::connection& conn, int company, cost_element e, const date_range& range);
// The same balance with its sign: debit minus credit.
db::decimal ledger_element_balance(db::connection& conn, int company, cost_element e, const date_range& range);
// The absolute balance of the element's accounts over the lines of one
// project (every centre); the fixed totals play no part.
db::decimal project_element_total(db::connection& conn, int company, cost_element e, const date_range& range,
                                  const QString& projeh);

// One ledger account of the cost elements and its signed balance over the
// range (debit minus credit).
struct balance_row {
    QString account;  // number3/number4
    qint64 balance = 0;
    bool operator==(const balance_row&) const = default;
};
// Every account listed under the purposes 6 to 11, once, in account order:
// all lines in the all-products mode, those of production and service
// centres (lists 3 and 4) in the by-project mode.
std::vector<balance_row> balances_list(db::connection& conn, int company, const date_range& range, mode m);
// Inside the caller's transaction. With `replace`, the rows of the month
// (trimmed) are deleted first.
void store_balances(db::connection& conn, int company, const QString& month, const std::vector<balance_row>& rows,
                    bool replace);

// --- costing rows ----------------------------------------------------------

struct costing_row {
    QString part;
    QString projeh;
    db::decimal quantity;       // exact equivalent quantity (plain sum by project)
    element_values standard;    // per unit
    db::decimal period;         // stage hours per unit
    db::decimal period_quantity;  // quantity × period, exact
    element_values actual;      // per unit, unrounded
    db::decimal tamam;          // the five elements without mali, unrounded
    db::decimal tamam_mali;     // all six, unrounded
    int cards = 0;              // every card of the range in the group, final or not

    // The quantity as the work table stores it: truncated toward zero.
    qint64 stored_quantity() const { return quantity.to_int64(); }
};

// The finalised cards of the range grouped by product (by product and
// project in the by-project mode), in code order, with the count of all the
// group's cards of the range (final or not), with the standards of the
// product's first formula and its stage hours. A card's equivalent quantity
// is its whole quantity without a work-in-process share, the finished share
// (100 − darsad) at the beginning of the period (choice 1), else the share
// darsad itself; the by-project mode sums the plain quantities and takes
// only the material standard, the sum of the formula's material lines.
std::vector<costing_row> products_of_range(db::connection& conn, int company, const date_range& range, mode m);

struct running_sums {
    db::decimal hours;     // H: Σ period_quantity
    db::decimal quantity;  // Q: Σ quantity
    db::decimal material;  // M: Σ quantity × mavad_s
    element_values standard;  // S(k): Σ per-unit standards, unweighted
};
running_sums sums_of(const std::vector<costing_row>& rows);

// The actual unit cost of one element under an allocation base (stored
// label, compared exactly; any other text gives 0).
db::decimal allocate(const QString& base, const db::decimal& total, qint64 rate, const costing_row& row,
                     const running_sums& sums);

// Costs every row in the all-products mode: materials by the standard
// material cost, the other five by the settings' bases.
void cost_all_products(std::vector<costing_row>& rows, const element_values& totals,
                       const production_settings& settings);
// Costs every row in the by-project mode: each project's own ledger totals,
// materials by the standard material cost, the rest by labour hours.
void cost_by_project(db::connection& conn, int company, const date_range& range, std::vector<costing_row>& rows);

// --- the work table ---------------------------------------------------------

// The work tables live per connection (two workstations may run at once);
// make drops any earlier one and creates it empty, fill empties it and
// stores the rows at their columns' six decimals.
inline const QString monthly_work_table = QStringLiteral("Tmp_tolid_calc");
inline const QString periodic_work_table = QStringLiteral("Tmp_tolid_calc_doreh");
inline const QString estimate_work_table = QStringLiteral("Tmp_tolid_calc_virtual");
void make_work_table(db::connection& conn, const QString& name);
void empty_work_table(db::connection& conn, const QString& name);
void fill_work_table(db::connection& conn, const QString& name, const std::vector<costing_row>& rows);

// The company's card of the highest number that carries a monthly cost
// price: its number and date (0 and the empty date when none does).
struct last_card {
    qint64 tolid = 0;
    QString date = QStringLiteral("    /  /  ");
};
last_card last_costed_card(db::connection& conn, int company);

// --- the runs ---------------------------------------------------------------

// The lock of every write over the production cards, held for its whole
// transaction: a card's save and delete (the card table's numbering lock),
// the cost calculations, the finalising and un-finalising, the store
// documents made from cards. A run that takes it before it reads its range
// sees every card as the last of the others left it, and a second
// workstation's run waits for it only briefly, then gets the in-use notice.
qint64 card_range_lock_key();

// Called on the calculating thread once a run has stored its balances and
// before it writes the cards; tests hold a run half-way there. Returns the
// hook set before.
using run_hook = std::function<void()>;
run_hook set_run_hook(run_hook hook);

// A cost element the run would take from the ledger (the settings hold no
// fixed total for it and its allocation divides that total over the
// products) whose account finding found no expense in the range: the
// products would be costed with nothing for it. `accounts` are the codes the
// finding lists for it (a voucher line's `number3` and `number4` joined by
// "/", e.g. "81/01"), empty when it lists none.
struct expense_gap {
    cost_element element;
    QStringList accounts;
    bool operator==(const expense_gap&) const = default;
};

enum class run_status { done, no_cards, expense_gaps };
struct run_result {
    run_status status = run_status::no_cards;
    int rows = 0;   // costing rows
    int cards = 0;  // cards written
    std::vector<expense_gap> gaps;  // with expense_gaps: nothing was written
};

// Whether a run stops, writing nothing, where an element found no expense
// (the window asks the user, then runs again going on), or goes on.
enum class expense_check { go_on, stop_on_gaps };

// The month's range: the first month of the fiscal year (the settings'
// `mah`; unknown counts as the first) decides whether the month lies in the
// fiscal year or the next calendar year; months 1 to 6 end on day 31, the
// others on day 30.
date_range month_range(const QString& month, const QString& first_month, int fiscal_year);

// The monthly run: under the card range lock (read and written in one
// transaction), costs the products of the range and writes the month's
// balances record, every card of each costed product (and project) dated in
// the range, final or not, and the action log row. A range without a final
// card writes nothing; with stop_on_gaps, neither does a range where an
// element found no expense (status expense_gaps, the elements listed).
run_result run_monthly(db::connection& conn, int company, const date_range& range, const QString& month, mode m,
                       const production_settings& settings, expense_check check = expense_check::go_on);
// The periodic run: all products only; writes only the periodic cost
// columns, adds the balances with an empty month beside earlier runs' and
// logs the run.
run_result run_periodic(db::connection& conn, int company, const date_range& range,
                        const production_settings& settings, expense_check check = expense_check::go_on);

}  // namespace production::costing
