#pragma once

#include "platform/report/layout.h"

namespace garment {

class tolid_cloth_dokht;

// The printed sewing sheet `tolid_cloth_dokht_barg1_rep`: the sheet's
// number, date, cut batch, product, workshop and worker in the page header;
// its stored lines in text order of their operation code, numbered from 1,
// each with the operation's text, colour, size and pieces; under the last
// line the pieces' total and the signatures. The repair sheet has none.
inline const QString sewing_print_layout_name = QStringLiteral("tolid_cloth_dokht_barg1_rep");
inline const QString sewing_print_title = QStringLiteral("برگه واحد دوخت");

report::layout sewing_print_layout();

// The print of the window's sheet, as last read or saved, previewed.
void print_sewing_sheet(tolid_cloth_dokht& window);

// The built-in layout and the print button's builder.
void register_sewing_print();

}  // namespace garment
