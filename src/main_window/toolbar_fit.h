#pragma once

#include <vector>

namespace main_window {

// One control of the toolbar row, in pixels from the panel's left edge.
struct toolbar_span {
    int left = 0;
    int width = 0;
    bool operator==(const toolbar_span&) const = default;
};

// The row of toolbar controls placed within `available` pixels. A row that
// fits keeps its design. A narrower window first takes the room between the
// controls (down to one pixel before each), then narrows every control by
// the same share, so no control ever stands outside the window and their
// order and spacing stay as designed as the width allows.
std::vector<toolbar_span> fit_toolbar_row(const std::vector<toolbar_span>& design, int available);

}  // namespace main_window
