#include "platform/ui/report/report_form.h"

#include "platform/report/row_table.h"
#include "platform/ui/report/report_kit.h"

// What a print takes from the form: the grid's rows as it shows them, a cell
// in a display format by the value the database gave.

namespace ui {

report::row_table report_form::result_table(int grid_index) const {
    item_grid* grid = grids_.at(static_cast<std::size_t>(grid_index));
    QStringList names;
    for (const grid_column& c : grid->grid_columns())
        names << c.field;
    report::row_table table(names, {});
    for (int r = 0; r < grid->data_row_count(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        QVariantList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            const QVariant value = item ? item->data(report_kit::printed_value_role) : QVariant();
            row << (value.isValid() ? value.toString() : grid->cell(r, c));
        }
        table.add_row(std::move(row));
    }
    return table;
}

}  // namespace ui
