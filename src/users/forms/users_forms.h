#pragma once

namespace schema {
class catalogue;
}

namespace users_forms {

// Registers the users form `carbar` and the own-settings dialog
// `information_riz` with show_form (both modal), and declares the tables the
// users form reads into the program's catalogue. Called once at start.
void register_users_forms();

}  // namespace users_forms
