#pragma once

#include "schema/catalogue.h"

namespace schema {

// An action log (carbar_control's first six columns, an area's
// `_carbar_control`): when, the user's number and name, the action word, its
// description, the company.
table action_log_table(const QString& name);

}  // namespace schema
