#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/costing/costing.h"

#include <functional>
#include <optional>

class QWidget;

namespace production {

// A cost calculation run beside its window: on a connection of its own to
// the database `like` has open, behind the program's progress bar with its
// cancel, while the window goes on answering. A cancel interrupts the run,
// whose one transaction then leaves the month as it was. The run gets only
// what it was handed by value; it must not touch the window.
//
//     const auto r = run_costing_aside(this, ask_, conn(), [=](db::connection& own) {
//         return costing::run_periodic(own, company, range, settings);
//     });
//     if (!r) return;  // cancelled, or the failure was told
//
// nullopt when the user cancelled or the run failed (told through `ask`).
std::optional<costing::run_result> run_costing_aside(QWidget* parent, const browse::prompts& ask,
                                                     const db::connection& like,
                                                     const std::function<costing::run_result(db::connection&)>& run);

}  // namespace production
