#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

#include <QString>

// The periodic reports of production: per raw material (tolid_turn_part) or
// per product (tolid_turn_tolid) the quantity of the final cards before a
// period, within it and up to its end; and per raw material the stores'
// issues to production against the cards' material lines, with their
// difference (tolid_turn_part_real) or with the quality column
// (tolid_turn_part_kayf). Each prints through its own list layout.
namespace production_reports {

// The rows of the store-against-card reports, in the grid's order, are built
// in these work tables of the calculation's own connection (each workstation
// and each calculation has its own) and handed back as the grid's rows.
inline const QString real_work_table = QStringLiteral("Tmp_tolid_turn_part_real");
inline const QString kayf_work_table = QStringLiteral("Tmp_tolid_turn_part_kayf");

ui::report_declaration material_period_declaration();
ui::report_declaration production_period_declaration();
ui::report_declaration store_standard_declaration();
ui::report_declaration store_quality_declaration();

report::layout material_period_layout();
report::layout production_period_layout();
report::layout store_standard_layout();
report::layout store_quality_layout();

void register_period_reports();

}  // namespace production_reports
