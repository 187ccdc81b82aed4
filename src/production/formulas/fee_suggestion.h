#pragma once

#include "production/formulas/formula_record.h"

namespace production {

// The fee methods of the formula windows' fee box, in its order.
const QStringList& fee_methods();

// The fee a method suggests for a material from the company's purchase and
// store history: the last purchase or issue (the line of the highest
// document number), or the plain mean of the purchase or receipt fees. The
// last-line methods give nullopt when there is no line; the means give 0.
std::optional<db::decimal> suggested_fee(db::connection& conn, const QString& method, const QString& part, int company);

// Fills the fee of every line by the method, and its amount by the grid's
// own rounding and cap (a line without a suggestion gets fee and amount 0).
// False, with nothing changed, for a method that suggests nothing.
bool suggest_fees(db::connection& conn, const formula_kind& kind, const QString& method,
                  std::vector<material_line>& lines, int company);

}  // namespace production
