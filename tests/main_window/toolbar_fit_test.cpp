#include "main_window/toolbar_fit.h"

#include <gtest/gtest.h>

using main_window::fit_toolbar_row;
using main_window::toolbar_span;

namespace {

// Three controls: four pixels before the first, seven between the others,
// the last one a wide choice box; the row ends at 133.
const std::vector<toolbar_span> design = {{4, 25}, {36, 25}, {68, 65}};

struct fit_case {
    int available;
    bool as_designed;
    bool widths_kept;
};

TEST(main_window_toolbar_fit, a_narrow_window_takes_the_room_between_the_controls_then_their_width) {
    const fit_case cases[] = {
        {200, true, true},   // room to spare
        {133, true, true},   // exactly the designed row
        {120, false, true},  // the gaps give way
        {118, false, true},  // one pixel before each control is all that is left
        {60, false, false},  // the controls narrow too
    };
    for (const fit_case& c : cases) {
        const std::vector<toolbar_span> placed = fit_toolbar_row(design, c.available);
        ASSERT_EQ(placed.size(), design.size()) << c.available;
        if (c.as_designed) {
            EXPECT_EQ(placed, design) << c.available;
            continue;
        }
        EXPECT_LE(placed.back().left + placed.back().width, c.available) << c.available;
        int previous_right = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_GE(placed[i].left, previous_right + 1) << c.available << " control " << i;
            EXPECT_LE(placed[i].left - previous_right, design[i].left - (i ? design[i - 1].left + design[i - 1].width : 0))
                << c.available << " control " << i;
            if (c.widths_kept)
                EXPECT_EQ(placed[i].width, design[i].width) << c.available << " control " << i;
            else
                EXPECT_LT(placed[i].width, design[i].width) << c.available << " control " << i;
            previous_right = placed[i].left + placed[i].width;
        }
    }
    // Narrowed controls keep their proportions: the wide box stays the widest.
    const std::vector<toolbar_span> narrow = fit_toolbar_row(design, 60);
    EXPECT_NEAR(narrow[2].width, 2.6 * narrow[0].width, 2);
}

}  // namespace
