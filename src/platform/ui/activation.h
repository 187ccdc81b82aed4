#pragma once

#include <functional>

class QWidget;

// The one rule of a window's activation. A window becomes the active one
// when it opens, when the user switches to it from another child window of
// the main window's area, and when the main window (or the window itself,
// standing alone) comes back to the front; only the active child window of
// the area is activated then, not every one that is open. A form, or a page
// inside it, hangs what it does at activation on this rule:
//
//     ui::on_activation(this, [this] { apply_rights(); });
//
// The steps of one form run in the order they were hung on.
namespace ui {

void on_activation(QWidget* form, std::function<void()> activated);
// Runs `deactivated` each time `form` stops being the active window: the
// user switches to another child window, the main window goes behind
// another window, or the form is hidden.
void on_deactivation(QWidget* form, std::function<void()> deactivated);
// How many times the rule has activated `form`, or the page inside it
// activated most (0 when nothing is hung on the rule): what a check of the
// rule reads.
int activation_count(const QWidget* form);

}  // namespace ui
