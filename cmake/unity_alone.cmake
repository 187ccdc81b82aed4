# The sources a unity build compiles on their own: each keeps file-local
# names (an anonymous-namespace helper such as company(), a column enum, a
# form name) that another source of its library uses for something else.
# A source that gets such a clash joins the list, or better renames its own.
set(tolid_unity_alone
  src/automation/messaging/email_form.cpp
  src/automation/messaging/fax_form.cpp
  src/automation/secretary/secretary_book.cpp
  src/garment/unit_reports/unit_report_prints.cpp
  src/partners/legal/person_setup.cpp
  src/partners/operations/file_amal_print.cpp
  src/production/cards/card_store_documents.cpp
  src/production/formulas/fee_change_window.cpp
  src/production/formulas/machine_record.cpp
  src/production/formulas/machine_window.cpp
  src/production/formulas/product_book.cpp
  src/production/formulas/stage_time_window.cpp
  src/production_reports/comparisons/cost_price_report.cpp
  src/production_reports/comparisons/period_reports.cpp
  src/production_reports/comparisons/programme_deviation.cpp
  src/production_reports/comparisons/sales_profit_report.cpp
  src/production_reports/costs/absorption_rate.cpp
  src/production_reports/costs/centre_cost_reports.cpp
  src/production_reports/costs/monthly_absorption.cpp
  src/production_reports/costs/stage_allocation.cpp
  src/production_reports/hub/contract_report.cpp
  src/production_reports/hub/expiry_report.cpp
  src/production_reports/hub/journal.cpp
  src/production_reports/hub/material_journal.cpp
  src/production_reports/hub/monthly_list.cpp
  src/production_reports/hub/part_reports.cpp
  src/production_reports/hub/stock_estimates.cpp
  src/stock/stock_part.cpp
  src/stock/store_record.cpp
  src/tools/dialogs/chart.cpp
  tests/garment/accessories_sheet_test.cpp
  tests/garment/deductions_sheet_test.cpp
  tests/garment/outside_sheet_test.cpp
  tests/garment/result_reports_test.cpp
  tests/production/cards/card_locking_test.cpp
  tests/production/cards/store_maker_window_test.cpp
  tests/production/costing/windows/estimate_test.cpp
  tests/production_reports/costs/monthly_absorption_test.cpp
)
