#pragma once

#include "platform/report/layout.h"
#include "production/reporting/list_layout.h"

#include <QString>

// The product book's two prints. The list tolid_product_book_rep prints the
// material lines the grid shows, in its order, numbered, with the page and
// the running report totals of quantity and amount. The stage-time print
// tolid_product_period_rep prints the matrix: one row per product with its
// time in each of the first twenty stages, the stages' names over their
// columns by position, and the running total of the products' times.
namespace production {

inline const QString product_book_list_layout = QStringLiteral("tolid_product_book_rep");
inline const QString product_book_period_layout = QStringLiteral("tolid_product_period_rep");
inline const QString product_period_title = QStringLiteral("گزارش زمان سنجي محصولات");

production_reports::list_print product_book_list_print();
report::layout product_book_period_layout_design();

// Both layouts with the print dispatch and as built-in layouts.
void register_product_book_print();

}  // namespace production
