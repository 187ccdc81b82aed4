#pragma once

#include "base_data/activity/subject_summary.h"
#include "base_data/centers/center_amal_logic.h"

namespace centers {

// The activity summary `center_amal`: what the family's documents record
// against one centre over a period, one tab per kind of document. Each press
// of the query button reads the current tab only; the other tabs keep what
// they showed.
class center_amal : public activity::subject_summary {
public:
    explicit center_amal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);

    ui::data_combo* center_list;
};

}  // namespace centers
