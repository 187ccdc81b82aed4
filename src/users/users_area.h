#pragma once

namespace users {

// Registers this area at start: the rights engine with the login, the
// company change and the year change, and the form carbar_control with
// show_form (a child window of the main window).
void register_users_area();

}  // namespace users
