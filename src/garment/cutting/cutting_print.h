#pragma once

#include "platform/report/layout.h"

#include <QStringList>
#include <vector>

namespace garment {

class tolid_cloth_boresh;

// The printed cutting sheet `tolid_cloth_boresh_barg1_rep`: the sheet's
// number, date, batch, product, workshop and pieces in the page header, its
// stored fabric lines numbered from 1 in the detail, and a footer with the
// fabric totals, the first ten sizes and the first ten cutters as the
// sheet's grids show them at the moment of printing, and the signatures.
inline const QString cutting_print_layout_name = QStringLiteral("tolid_cloth_boresh_barg1_rep");
inline const QString cutting_print_title = QStringLiteral("برگه واحد برشكاري");
inline const QString cutting_footer_band = QStringLiteral("GroupFooter1");
constexpr int footer_rows = 10;

// The built-in layout.
report::layout cutting_print_layout();

// The footer's before-print step: boresh1..10, samat1..10 and fee1..10 from
// the first ten cutter rows (name, role, rate), size1..10 and quantity1..10
// from the first ten size rows, the cells' texts as they stand; the boxes
// past the rows keep their layout text.
void fill_cutting_footer(report::section& footer, const std::vector<QStringList>& cutters,
                         const std::vector<QStringList>& sizes);

// The print of the window's sheet through the report frame, previewed.
void print_cutting_sheet(tolid_cloth_boresh& window);

// The built-in layout and the print button's builder.
void register_cutting_print();

}  // namespace garment
