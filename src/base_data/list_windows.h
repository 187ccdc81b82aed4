#pragma once

#include "base_data/list_design.h"

#include <vector>

namespace base_data {

// The table of the lookup list windows.
const std::vector<list_design>& list_windows();
// The row of the window `form`; nullptr when no list window has that name.
const list_design* find_list_window(const QString& form);

}  // namespace base_data
