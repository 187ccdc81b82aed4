#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

#include <QStringList>

// How the costs that final production cards absorbed in a range divide over
// the production stages (lookup list 57, at most 18 columns, headed by the
// stages' texts), under the part filters:
// - tolid_tashim_doreh: one row per cost element, its absorbed total spread
//   by each stage's share of the formulas' stage times;
// - tolid_tashim_tamam: one row per product and cost group, the unit
//   conversion cost spread by the stage's share of the product's time and
//   the unit material cost by its share of the material standard;
// - tolid_tashim_expense: the same spread of the group's absorbed totals
//   (the unit costs times the group's quantity).
// The financial and administrative cost is spread by the first only.
namespace production_reports {

enum class stage_report { periods, unit_costs, absorbed };

QString stage_form_name(stage_report r);
// The stage texts the columns month1 ... month18 stand for, trimmed, in list
// order; at most 18.
QStringList stage_names(db::connection& conn);
ui::report_declaration stage_declaration(stage_report r, const QStringList& stages);
report::layout stage_layout(stage_report r);

void register_stage_reports();

}  // namespace production_reports
