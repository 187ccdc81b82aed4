#pragma once

#include "platform/ui/report/report_form.h"

#include <QString>

// What the result windows' files hand one another: each window's
// declaration, and the filter pieces several of them share.
namespace garment::results {

ui::report_declaration wage_declaration();
ui::report_declaration cost_declaration();
ui::report_declaration programme_declaration();
ui::report_declaration accessories_declaration();
ui::report_declaration outside_declaration();

// A result window: its name, caption, filters, the sheet table whose
// earliest and latest dates open it (none: the form sets its own), grids and
// rows. Every calculation takes the grids' layouts from their files again
// and fills every tab.
ui::report_declaration result_window(const QString& name, const QString& caption, std::vector<ui::filter_spec> filters,
                                     const QString& dates_table, std::vector<ui::grid_spec> grids,
                                     ui::compute_function compute);

// The whole number a batch box's text begins with; 0 when it begins with none.
qint64 leading_number(const QString& text);

// `column` >= the from-batch and <= the to-batch, each only when its box is filled.
void add_batch_bounds(ui::condition& c, const QString& column, const ui::report_filters& f);

// The from- and to-date boxes, labelled "تاريخ از".
ui::filter_spec dates();

// The products by code, one name each, as a table to join: P(company, number, name).
// A statement reads its lines first and finds each one's product by key
// (lines CROSS JOIN product_names WHERE P.company = ... AND P.number = ...):
// the cross join keeps the embedded database from reading the lines again
// for every one of a hundred thousand parts; the server plans it as the
// same join.
extern const QString product_names;

void register_result_prints();

}  // namespace garment::results
