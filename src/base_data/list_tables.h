#pragma once

namespace schema {
class catalogue;
}

namespace base_data {

// The tables of the lookup lists: list_group (every numbered list, the sewing
// machines with their fees among them as list 88) and list_desc (the
// description lists).
void declare_base_data_tables(schema::catalogue& cat);

}  // namespace base_data
