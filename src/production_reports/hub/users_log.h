#pragma once

#include "platform/ui/report/report_form.h"

// The production users' action log: the rows the production windows append
// to tolid_carbar_control, of the active company, by date range and user.
// It only reads; its delete button does nothing.
namespace production_reports {

inline const QString users_log_caption = QStringLiteral("كنترل كاربران & توليد");

ui::report_declaration users_log_declaration();
// The print layout of the log, with the filters it prints.
struct report_print;
const report_print& users_log_print();

}  // namespace production_reports
