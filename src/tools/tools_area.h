#pragma once

namespace tools {

// Makes the print set-up windows known to show_form: the report titles
// `tittle_report` and the page set-up `printer_driver`, both child windows.
void register_tools_forms();

}  // namespace tools
