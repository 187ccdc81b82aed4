/*
 * Closes forms on Esc or on request: one filter, owned by the form, watches the form and its
 * controls and passes Esc through escape_closes_form to close_form.
 */
#include "platform/ui/escape_close.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace ui {

void close_form(QWidget* form) {
    if (!form)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

bool in_closed_window(const QWidget& w) {
    // The walk ends at the nearest sub-window or window. One not shown yet also counts as hidden,
    // so the explicit show/hide flag is needed to tell it from a closed one.
    for (const QWidget* at = &w; at; at = at->parentWidget())
        if (at->isWindow() || qobject_cast<const QMdiSubWindow*>(at))
            return at->testAttribute(Qt::WA_WState_ExplicitShowHide) && at->isHidden();
    return false;
}

bool escape_closes_form(QWidget* form, int key) {
    if (!form || (key != Qt::Key_Escape && key != 27))
        return false;
    close_form(form);
    return true;
}

escape_filter::escape_filter(QWidget* form) : QObject(form), form_(form) {}

bool escape_filter::eventFilter(QObject* watched, QEvent* event) {
    // Answering true stops the key press here, so the focused control does not act on Esc as well.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return escape_closes_form(form_, Qt::Key_Escape);
    return QObject::eventFilter(watched, event);
}

void install_escape_close(QWidget* form) {
    auto* filter = new escape_filter(form);
    form->installEventFilter(filter);
    for (QWidget* w : form->findChildren<QWidget*>())
        w->installEventFilter(filter);
}

}  // namespace ui
