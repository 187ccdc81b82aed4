#pragma once

#include "platform/report/layout.h"

#include <QString>

// The print layouts of the garment unit reports, one per tab: each prints
// the rows its tab's grid shows, in the grid's order, under the window's
// dates, with a page total and a running total under its summed columns.
namespace garment {

// The built-in layout `name` ("tolid_cloth_boresh_list1_rep" ...); an empty
// layout for another name.
report::layout unit_report_layout(const QString& name);

// The layouts' names, in the windows' and tabs' order.
const QStringList& unit_report_layouts();

// Registers the built-in layouts and the print button's builders.
void register_unit_report_prints();

}  // namespace garment
