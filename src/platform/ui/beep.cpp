/*
 * Sends each beep to a replaceable function kept in one static, falling back to Qt's beep when it
 * is empty.
 */
#include "platform/ui/beep.h"

#include <QApplication>

namespace ui {
namespace {
beep_function& hook() {
    static beep_function h;
    return h;
}
}  // namespace

void beep() {
    if (hook())
        hook()();
    else
        QApplication::beep();
}

beep_function set_beep_hook(beep_function h) {
    beep_function old = std::move(hook());
    hook() = std::move(h);
    return old;
}

}  // namespace ui
