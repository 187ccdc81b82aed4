// The grid's geometry: headers, column widths and groups, room for rows, labels under columns.
#pragma once

#include "platform/ui/grid/grid_columns.h"

#include <QRect>
#include <vector>

class QTableView;
class QWidget;

namespace ui {

class grid_sizing {
public:
    // Gives the view the grid's own headers.
    grid_sizing(QTableView& view, const column_list& columns);

    // Each column as wide as designed, and never narrower than its caption;
    // the hidden ones hidden.
    void size_columns();
    // The least width that shows a column's caption whole; 0 for a column
    // without a caption.
    int caption_width(int column) const { return caption_width(view_, column); }
    static int caption_width(const QTableView& view, int column);
    void set_column_groups(const std::vector<column_group>& groups);
    QRect group_rect(int group) const;

    // A grid's least height for `rows` whole rows, measured again as it
    // changes (show_at_least_rows).
    static void keep_room_for_rows(QTableView& view, int rows);
    // The shown columns share the view's width by their designed widths
    // (fit_columns_to_width).
    static void fit_to_width(QTableView& view, const std::vector<grid_column>& columns);
    // `label` under column `column` of the view (place_under_column).
    static void place_under_column(const QTableView& view, int column, QWidget* label, int gap);

private:
    QTableView& view_;
    const column_list& columns_;
};

}  // namespace ui
