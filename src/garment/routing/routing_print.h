#pragma once

#include "platform/report/layout.h"

namespace garment {

class tolid_cloth_dokht_riz;

// The printed routing sheet `tolid_cloth_dokht_riz_barg1_rep`: the sheet's
// number and product in the page header, its stored lines in line-number
// order numbered from 1 (code, operation, machine type, balanced count,
// time, rate) and, under the last line, the totals of time and balanced
// count with the signatures.
inline const QString routing_print_layout_name = QStringLiteral("tolid_cloth_dokht_riz_barg1_rep");
inline const QString routing_print_title = QStringLiteral("برگه محصول");

report::layout routing_print_layout();

// The print of the window's sheet, as last read or saved, previewed.
void print_routing_sheet(tolid_cloth_dokht_riz& window);

// The built-in layout and the print button's builder.
void register_routing_print();

}  // namespace garment
