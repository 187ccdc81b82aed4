#pragma once

namespace schema {
class catalogue;
}

namespace tools {

// The small shared dialogs: the search and filter boxes with their toolbar
// tools, the signature pad and viewer, the voice recorder, and the note tables.
void declare_dialog_tables(schema::catalogue& c);
void register_dialog_forms();

}  // namespace tools
