#pragma once

#include "platform/ui/report/report_form.h"

#include <QString>
#include <vector>

// The labels under a report form's grid that show figures of its current
// row (a year's total, an average), beside one caption:
//
//     show_row_figures(*form, QStringLiteral("جمع هزينه هاي ساليانه "),
//                      {{QStringLiteral("sum_quantity"), QStringLiteral("sum_end"), QStringLiteral("###,###")}});
namespace production_reports {

// A label, the grid field (often hidden) it shows, and the field's format.
struct row_figure {
    QString label;
    QString field;
    QString format;
};

// Adds the line of labels below the form's grids; each label shows "0" until
// a row of the first grid becomes current.
void show_row_figures(ui::report_form& form, const QString& caption, std::vector<row_figure> figures);

}  // namespace production_reports
