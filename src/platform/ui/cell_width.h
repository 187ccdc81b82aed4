#pragma once

#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>
#include <cmath>

namespace ui {

// The least column width of `view` in which `text` is painted whole in a
// cell: the text's own width, the style's text margin taken twice either
// side (once by the text's rectangle in the cell, once by the text in it)
// and the grid line the cell gives up.
inline int cell_width_for(const QTableView& view, const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int grid_line = view.showGrid() ? 1 : 0;
    return static_cast<int>(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(text))) + 4 * margin + grid_line;
}

}  // namespace ui
