#include "main_window/toolbar_fit.h"

#include <algorithm>
#include <cmath>

namespace main_window {

std::vector<toolbar_span> fit_toolbar_row(const std::vector<toolbar_span>& design, int available) {
    if (design.empty() || design.back().left + design.back().width <= available)
        return design;

    // The room before each control, and the controls' own widths.
    std::vector<double> room;
    double widths = 0;
    double spacing = 0;
    int previous_right = 0;
    for (const toolbar_span& s : design) {
        room.push_back(std::max(0, s.left - previous_right));
        spacing += room.back();
        widths += s.width;
        previous_right = s.left + s.width;
    }
    const double count = static_cast<double>(design.size());
    const double width_share = widths + count <= available ? 1.0 : std::max(0.0, available - count) / widths;
    const double room_share =
        width_share < 1.0 || spacing <= count ? 0.0 : std::max(0.0, (available - widths - count) / (spacing - count));

    // Edges are summed in exact figures and floored, so rounding never
    // pushes the last control past the edge.
    std::vector<toolbar_span> placed;
    double x = 0;
    for (size_t i = 0; i < design.size(); ++i) {
        x += room[i] <= 1 ? room[i] : 1 + (room[i] - 1) * std::min(1.0, room_share);
        const int left = static_cast<int>(std::floor(x + 1e-9));
        x += design[i].width * width_share;
        const int right = static_cast<int>(std::floor(x + 1e-9));
        placed.push_back({left, std::max(1, right - left)});
    }
    return placed;
}

}  // namespace main_window
