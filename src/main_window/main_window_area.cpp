/*
 * Runs the main window's registrations in a fixed order: table declarations, then lookup lists,
 * then grid hooks.
 */
#include "main_window/main_window_area.h"

#include "main_window/grid_tools.h"
#include "main_window/lookup_lists.h"

namespace main_window {

void register_main_window(schema::catalogue& tables) {
    declare_main_window_tables(tables);
    register_lookup_lists();
    install_grid_hooks();
}

}  // namespace main_window
