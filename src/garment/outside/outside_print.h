#pragma once

#include "platform/report/layout.h"

namespace garment {

class tolid_cloth_mozd;

// The printed outside piecework sheet `tolid_cloth_mozd_barg1_rep`: the
// sheet's number, date and cut batch, the recipient, the workshop and the
// operation in the page header; its stored lines in grid order, numbered
// from 1 in each print, with the product's code and name, colour, size,
// fee and pieces; under the last line the pieces' total and the
// signatures. No amount is printed.
inline const QString outside_print_layout_name = QStringLiteral("tolid_cloth_mozd_barg1_rep");
inline const QString outside_print_title = QStringLiteral("برگه كار مزدي دوزي");

report::layout outside_print_layout();

// The print of the window's stored sheet under the header as shown;
// nothing while a new sheet is entered, whose lines are not stored yet.
void print_outside_sheet(tolid_cloth_mozd& window);

// The built-in layout and the print button's builder.
void register_outside_print();

}  // namespace garment
