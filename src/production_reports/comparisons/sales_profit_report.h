#pragma once

#include "platform/db/decimal.h"
#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"
#include "platform/db/decimal_text.h"

#include <QString>

// Monthly sales and profit (tolid_sood_scale): the active products above;
// for the current product, the twelve Persian months below with the
// quantity and average unit cost of its final cards, the quantity and
// amount sold on final sales invoices, the cost of the month's sales at
// that month's unit cost and the profit, with six totals and a print of the
// twelve months.
namespace production_reports {

// The Persian month (1 to 12) a date belongs to by its characters 6 to 10
// ('mm/dd' between 'mm/01' and 'mm/31', 'mm/30' from the seventh month on);
// 0 for a date in no month, which counts only in a year's totals.
int month_of_date(const QString& date);


ui::report_declaration sales_profit_declaration();
report::layout sales_profit_layout();

// Sales detail per product (tolid_sood_Part): for a date range, normally one
// month, each product sold on final sales invoices with its quantity and
// amount sold, its production and average unit cost on final cards in the
// same range, the cost of the quantity sold at that cost and the profit.
ui::report_declaration sales_detail_declaration();
report::layout sales_detail_layout();

// Both reports with their prints.
void register_sales_profit_report();

}  // namespace production_reports
