#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/list_layout.h"

#include <QString>
#include <QStringList>
#include <vector>

// The six reports over the daily production sheets of the wire-and-cable
// line: production against the programmes, stoppage minutes (also valued at
// the machines' stoppage cost, also by programme) and waste (also by
// programme). One table of members drives the windows (on the report-form
// kit) and their printed layouts.
namespace production_reports {

// What a member's rows are.
enum class daily_rows {
    production,  // per product, machine and programme code, with the programme quantity
    stoppage,    // per machine and stoppage reason
    waste,       // per product and machine
};

// A column of a member: its grid column and its printed cell.
using daily_column = list_column;

// A member: its window and, as the list it prints, its layout.
struct daily_report : list_print {
    QString name;      // the window
    QString caption;
    QString node;      // the hub's node and the report right's label
    daily_rows rows = daily_rows::stoppage;
    bool by_programme = false;  // grouped also by the programme code
    bool with_money = false;    // the stoppage cost of the minutes
    QStringList blank_zero;             // cells shown empty at 0
    std::vector<ui::total_spec> totals; // labels under the grid
};

// The members, in the hub's order of windows.
const std::vector<daily_report>& daily_reports();
// The member of a window name; nullptr when it is none.
const daily_report* find_daily_report(const QString& name);

// A member's window declaration: the date range from the company's earliest
// to its latest sheet, the grid, its empty zero cells and totals, the query.
ui::report_declaration daily_report_declaration(const daily_report& member);
// A member's built-in print layout.
report::layout daily_report_layout(const daily_report& member);

// The earliest and the latest sheet date of the active company; both empty
// when it has no sheet.
std::pair<QString, QString> daily_sheet_dates(db::connection& conn);

// The six windows with show_form, their layouts with the print dispatch and
// as built-in layouts.
void register_daily_reports();

}  // namespace production_reports
