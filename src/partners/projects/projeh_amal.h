#pragma once

#include "base_data/activity/subject_summary.h"

namespace projects {

// The activity summary `projeh_amal`: what the family's documents record
// for one project over a period, one tab per kind of document, read only
// when the tab is calculated. It prints nothing.
class projeh_amal : public activity::subject_summary {
public:
    explicit projeh_amal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);

    ui::data_combo* projeh_list;
};

}  // namespace projects
