#pragma once

#include <functional>

namespace ui {

// Every beep of the program goes through this one hook, so that tests can
// count them; by default it is QApplication::beep().
using beep_function = std::function<void()>;

void beep();
// Replaces the hook and returns the one it replaced; an empty function
// restores the default.
beep_function set_beep_hook(beep_function hook);

}  // namespace ui
