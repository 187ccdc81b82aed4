#include "platform/ui/report/report_form.h"

#include "platform/report/row_table.h"
#include "platform/ui/report/report_kit.h"

// What a print takes from the form: the grid's rows as it shows them, a cell
// in a display format by the value the database gave.

namespace ui {

report::row_table report_form::result_table(int grid_index) const {
    wait_for_listing();
    item_grid* grid = grids_.at(static_cast<std::size_t>(grid_index));
    QStringList names;
    for (const grid_column& c : grid->grid_columns())
        names << c.field;
    report::row_table table(names, {});
    // The grid's own packed rows, shared; only a row whose cells carry a
    // printed value gets a block of its own. No cell handle is made.
    const grid_model& model = *grid->rows_model();
    table.reserve(model.shown_rows());
    for (int r = 0; r < model.data_rows(); ++r) {
        if (model.row_hidden(r))
            continue;
        db::packed_row row = model.packed_cells(r);
        if (model.has_handles(r))
            for (int c = 0; c < model.columns(); ++c) {
                const QVariant value = model.held_data(r, c, report_kit::printed_value_role);
                if (value.isValid())
                    row = row.with_text(c, value.toString());
            }
        table.add_row(std::move(row));
    }
    return table;
}

}  // namespace ui
