#pragma once

#include "platform/ui/browse/browse_controller.h"

namespace production {

// The production action log's row of a document save or delete: the
// description and the number; the delete's description starts with a
// blank, the save's does not.
inline browse::log_entry production_log(browse::save_action action, const QString& text, qint64 number) {
    const QString lead = action == browse::save_action::remove ? QStringLiteral(" ") : QString();
    return {QStringLiteral("tolid_carbar_control"), lead + text + QString::number(number)};
}

}  // namespace production
