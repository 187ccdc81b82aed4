#pragma once

#include "base_data/list_tables.h"

namespace base_data {

// Registers the lookup list windows (one per row of the list table) and the
// partner base-list tree file_base with show_form.
void register_base_data_forms();

}  // namespace base_data
