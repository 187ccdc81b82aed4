#pragma once

namespace partners::natural {

// The natural-person card under the name show_form and the menus know it by.
void register_natural_forms();

}  // namespace partners::natural
