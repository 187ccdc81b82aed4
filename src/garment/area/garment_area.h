#pragma once

namespace schema {
class catalogue;
}

namespace garment {

// The garment workshop's tables, and its windows, dialogs and prints under
// the names show_form and the print button know them by.
void declare_garment_tables(schema::catalogue& cat);
void register_garment_forms();

}  // namespace garment
