#pragma once

#include "schema/catalogue.h"

namespace partners {

// The partner cards' tables and the tables their use check reads.
void register_partners_area(schema::catalogue& tables);

// The partner cards under the names show_form and the menus know them by.
void register_partners_forms();

}  // namespace partners
