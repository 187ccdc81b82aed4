#pragma once

namespace startup {

// Connects the platform to the login state and the error report: the grids'
// layout folder, who writes the action log rows, the report forms' login
// date and zoom, and where the event guard reports an error. Runs before
// main() wherever the login state is linked in; calling it again changes
// nothing.
void install_login_hooks();

}  // namespace startup
