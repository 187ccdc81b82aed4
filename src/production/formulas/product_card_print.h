#pragma once

#include "platform/report/layout.h"

// The product card tolid_product_REP: the formula shown in the product
// formula window printed as "کارت محصول", its head with the five cost
// elements, one numbered line per material the window's display read, the
// quantity and amount totals, the window's four totals and its remarks. The
// print button previews it while the window's materials grid has rows.
namespace production {

class formula_window;

inline const QString product_card_layout = QStringLiteral("tolid_product_REP");

// The built-in layout.
report::layout product_card_layout_design();
// Builds and previews the card of a window now; a layout or database
// failure goes to the error report.
void print_product_card(const formula_window& window);
// The layout with the print dispatch and as a built-in layout.
void register_product_card_print();

}  // namespace production
