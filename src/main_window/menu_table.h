#pragma once

#include <span>

namespace main_window {

// One row of the menu tree in display order. Level 0 is a menu of the menu
// bar, 1 an item of a menu, 2 an item of a sub-menu. A row without a name is
// a separator line; an item followed by deeper rows is a sub-menu. `form` is
// what the item shows through show_form; an item without one does nothing.
struct menu_entry {
    int level;
    const char* name;
    const char* caption;
    const char* form;
};

enum class control_kind { button, box, choice };

// One control of the toolbar panel, from left to right. Sizes are the
// designed twips; `picture` is the position in the toolbar's picture list
// (0: none); `form` is what a press shows (the fiscal-year box on a click).
struct toolbar_entry {
    const char* name;
    const char* tooltip;
    control_kind kind;
    int width_twips;
    int picture;
    const char* form;
};

std::span<const menu_entry> menu_entries();
std::span<const toolbar_entry> toolbar_entries();

// The entries of the export box, in order.
std::span<const char* const> export_entries();

}  // namespace main_window
