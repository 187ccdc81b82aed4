#pragma once

#include "platform/report/layout.h"

namespace garment {

class tolid_cloth_malzom;

// The printed accessories sheet `tolid_cloth_malzom_barg1_rep`: the sheet's
// number, date, cut batch, product, size, workshop and colour in the page
// header; its stored lines numbered from 1, each with the item's code, name,
// fee and quantity; under the last line the quantity's total and the
// signatures.
inline const QString accessories_print_layout_name = QStringLiteral("tolid_cloth_malzom_barg1_rep");
inline const QString accessories_print_title = QStringLiteral("برگه مصرف ملزومات");
// The list of the last search `tolid_cloth_malzom_rep`, printed from the
// list tab: the search dates over the rows found, numbered from 1, with the
// page's and the running totals of quantity and money.
inline const QString accessories_list_layout_name = QStringLiteral("tolid_cloth_malzom_rep");
inline const QString accessories_list_title = QStringLiteral("گزارش اطلاعات ملزومات");

report::layout accessories_print_layout();
report::layout accessories_list_layout();

void print_accessories_sheet(tolid_cloth_malzom& window);
void print_accessories_list(tolid_cloth_malzom& window);

// The built-in layouts and the print button's builders.
void register_accessories_print();

}  // namespace garment
