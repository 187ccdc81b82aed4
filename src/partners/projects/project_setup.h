#pragma once

#include "base_data/inactive_setting.h"

namespace projects {

// The project settings `projeh_setup`: whether inactive projects are left
// out of the project choice lists (from the next login or company change),
// and the way to the code and name change.
class project_setup : public base_data::inactive_setting_window {
public:
    explicit project_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                           QWidget* parent = nullptr);
};

}  // namespace projects
