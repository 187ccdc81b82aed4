#pragma once

#include "platform/db/decimal.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

// The stage timing of products: for each product with a formula, the time
// one unit takes in each production stage and the stage's share of the
// materials. A stage is an entry of the company's production stage list; its
// position in that list (from 0, without gaps) is stored as the row's radif,
// and the product's total time goes into its formula's period.
namespace production {

// The list code of the production stages.
constexpr int production_stage_list = 57;

// The company's production stages in list order, names trimmed.
QStringList production_stages(db::connection& conn, int company);

// The products that have a formula: number, name, unit, by product code.
db::row_set timed_products(db::connection& conn, int company);

// One stage row as the stage grid shows it.
struct stage_cells {
    QString time, mavad;
};

// A product's stored figures laid over the stages: every stage whose name
// equals a stored row's name shows that row (and counts in the totals once
// per stage showing it); a stored row whose stage is gone shows nowhere.
struct shown_stage_times {
    std::vector<stage_cells> cells;  // one per stage
    db::decimal sum_period, sum_mavad;
    db::decimal mavad_s;  // the materials amount of the product's formula
};
shown_stage_times read_stage_times(db::connection& conn, const QString& part, const QStringList& stages,
                                   int company);

// Replaces the product's stored rows by the stages whose time, rounded to
// two decimals, is above 0, and writes their total into the product's
// formula; one transaction. Returns the total.
db::decimal save_stage_times(db::connection& conn, const QString& part, const QStringList& stages,
                             const std::vector<stage_cells>& cells, int company);

// The number of the company's product formula of a part; 0 when none.
int product_formula_serial(db::connection& conn, const QString& part, int company);

}  // namespace production
