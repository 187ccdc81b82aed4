#pragma once

namespace main_window::print {

// This area's part of the start: the print button, the grid and report
// layout buttons of the toolbar, the help browser and the help report.
void register_main_window_print();

}  // namespace main_window::print
