#pragma once

// The result grids of a report form, as the form declares them: their
// columns, the totals under the columns, the cells' display rules. Included
// through report_form.h.

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace ui {

// A grid column of a result grid.
struct result_column {
    QString field;
    QString caption;
    int width_twips = 1200;
    bool hidden = false;  // kept in the rows (and the print copy), never shown
};

// A total label under a column: the column's field and the label's name.
struct total_spec {
    QString field;
    QString label;
    QString format = QStringLiteral("###,##0.0#");
    bool format_empty = false;  // an empty result shows 0 in the format, not the plain "0"
    // The label's figure from the result rows, in place of the column's sum
    // (a total that counts a value once although several rows repeat it);
    // with rows only. An empty format shows the figure as it stands.
    std::function<QString(const db::row_set&)> value{};
};

struct grid_spec {
    QString name = QStringLiteral("SSDBGrid1");
    std::vector<result_column> columns;
    std::vector<total_spec> totals;
    QStringList blank_zero;  // fields whose 0 shows as an empty cell
    QStringList trimmed;     // fields whose blanks are trimmed as rows load
    QString red_below_zero;  // a field whose value below 0 draws its whole row in red
    QString blue_above_zero; // a field whose cell is blue above 0 and red otherwise
    int tab = -1;            // the page of SSTab1 the grid stands on; -1: no tabs
    int totals_gap_twips = 30;  // between the grid's bottom and its total labels
    // Fields shown in a display format (report::format_value); the others as
    // the database gives them.
    std::map<QString, QString> formats;
};

// A total as the kit sums it: exact decimal addition of the cells' texts.
// Cells that do not read as a number count as 0.
QString decimal_sum(const QStringList& values);

}  // namespace ui
