// The grid's headers: column captions under their groups, and the row header of record selectors.
#pragma once

#include <QRect>
#include <QStringList>
#include <vector>

class QHeaderView;
class QWidget;

namespace ui::grid_headers {

QHeaderView* column_header(QWidget* grid);
QHeaderView* row_header(QWidget* grid);

// The group of each column (-1: none) and the groups' captions, on a header
// column_header made; no captions show no row of groups.
void set_groups(QHeaderView& columns, std::vector<int> group_of, QStringList captions);
// The runs of a group's shown columns that stand together, in viewport
// coordinates of the group row.
std::vector<QRect> group_runs(const QHeaderView& columns, int group);

}  // namespace ui::grid_headers
