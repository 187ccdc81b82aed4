#pragma once

#include "base_data/activity/activity_logic.h"

namespace centers {

// The centre summary's eleven tabs are the kit's shared document tabs.
using amal_tab = activity::subject_tab;
using amal_result = activity::tab_result;
constexpr int amal_tab_count = activity::subject_tab_count;

// Queries one tab for the centre `code` between the date texts `from` and
// `to` (see activity::query_subject_tab).
amal_result query_tab(db::connection& conn, amal_tab tab, const QString& code, const QString& from,
                      const QString& to, int company);

using activity::default_period;

}  // namespace centers
