#pragma once

#include "schema/catalogue.h"

namespace partners {

// The partner cards' tables and the tables their use check reads.
void register_partners_area(schema::catalogue& tables);

}  // namespace partners
