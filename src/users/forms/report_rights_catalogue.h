#pragma once

#include <QString>
#include <vector>

namespace users_forms {

// One report area of the users form's report-rights page: a tab with its
// grid, the area word stored in carbar_report.name_latin, and its labels in
// grid order.
struct report_area {
    QString caption;
    QString grid;
    QString area_word;
    std::vector<QString> labels;
};

// The thirteen report areas in tab order (574 labels in all).
const std::vector<report_area>& report_areas();
// The fourteenth tab, which holds no grid and no report.
const QString& dashboard_report_caption();

}  // namespace users_forms
