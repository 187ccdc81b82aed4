#pragma once

#include "platform/ui/report/report_form.h"

// The two estimates over a list of products typed by the user, each at a
// production stage or at its own formula:
// - the stock needs estimate (tolid_quantity_part): for planned quantities,
//   the raw materials the formulas need against their stock from the final
//   store documents, and the formula expenses per expense and per kind;
// - the producible quantity estimate (tolid_quantity_tolid): for each
//   product, the units the materials' on-hand quantities allow, limited by
//   the scarcest material.
// Neither saves anything nor has a print layout.
namespace production_reports {

ui::report_declaration stock_needs_declaration();
ui::report_declaration producible_declaration();

// The plan grid SSDBGrid1 of a form of either estimate.
ui::item_grid* plan_grid(const ui::report_form& form);

void register_stock_estimates();

}  // namespace production_reports
