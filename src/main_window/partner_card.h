#pragma once

#include <QString>

namespace main_window {

// Whether the main window's menu item of this name is there and enabled.
bool menu_item_enabled(const QString& name);

// Opens a partner's card from another window: the natural-person card for a
// natural person, the legal-person card otherwise, each only while its menu
// item is enabled (no notice when it is not).
void open_partner_card(const QString& code, bool natural);

}  // namespace main_window
