#pragma once

namespace startup {

// Connects the platform's windows to the login state and the shared dialogs:
// the grids' layout folder, the browsing forms' notices, questions and error
// report, and who writes their action log rows. Runs before main() wherever
// the shared dialogs are linked in; calling it again changes nothing.
void install_platform_hooks();

}  // namespace startup
