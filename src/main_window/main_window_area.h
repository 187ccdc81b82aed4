#pragma once

namespace schema {
class catalogue;
}

namespace main_window {

// The main window's part of the start: the tables its cached lists read and
// the lists themselves, bound by every login.
void register_main_window(schema::catalogue& tables);

}  // namespace main_window
