#include "platform/ui/entry_check.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {

bool leaves_for_another_control(const QFocusEvent* event) {
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

entry_check::entry_check(QWidget* box, refusal_of refusal, notice_of notice, bool on_leave)
    : QObject(box), refusal_(std::move(refusal)), notice_(std::move(notice)) {
    if (on_leave)
        box->installEventFilter(this);
}

QWidget* entry_check::box() const { return static_cast<QWidget*>(parent()); }

QString entry_check::refusal() const {
    if (!box()->isEnabled() || !refusal_)
        return {};
    return refusal_();
}

void entry_check::refuse(const QString& notice) {
    QWidget* b = box();
    // A refusal shown as the box was left and not yet given its focus back
    // is the same refusal: the box only takes the focus.
    if (!refusing_) {
        refusing_ = true;
        if (notice_)
            notice_(notice);
        refusing_ = false;
    }
    for (QWidget* w = b; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int tab = tabs->indexOf(w); tab >= 0)
                tabs->setCurrentIndex(tab);
    if (!b->window()->isActiveWindow())
        b->window()->activateWindow();
    b->setFocus(Qt::OtherFocusReason);
}

bool entry_check::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent() || event->type() != QEvent::FocusOut || refusing_)
        return false;
    if (!leaves_for_another_control(static_cast<QFocusEvent*>(event)))
        return false;
    // The focus going into the box's own popup (a drop-down's list, a window
    // of its own) stays with the box.
    if (const QWidget* now = QApplication::focusWidget(); now && now->isVisible() && now->window() != box()->window())
        for (const QWidget* w = now; w; w = w->parentWidget())
            if (w == parent())
                return false;
    const QString notice = refusal();
    if (notice.isEmpty())
        return false;
    refusing_ = true;
    if (notice_)
        notice_(notice);
    // The focus comes back once the notice has closed and the focus change
    // that left the box is over.
    QPointer<entry_check> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->box()->setFocus(Qt::OtherFocusReason);
        self->refusing_ = false;
    });
    return false;
}

entry_check* check_on_leave(QWidget* box, entry_check::refusal_of refusal, entry_check::notice_of notice) {
    return new entry_check(box, std::move(refusal), std::move(notice), true);
}

entry_check* entry_check_of(const QWidget* box) {
    // The class has no meta-object of its own, so it is looked for by type.
    if (box)
        for (QObject* child : box->children())
            if (auto* check = dynamic_cast<entry_check*>(child))
                return check;
    return nullptr;
}

entry_check* first_refused_entry(const QWidget& form) {
    // The form's order is its focus chain; a box outside it (never given the
    // focus) comes after, in the order it was made.
    std::vector<entry_check*> checks;
    auto take = [&checks](const QWidget* w) {
        if (entry_check* c = entry_check_of(w); c && std::find(checks.begin(), checks.end(), c) == checks.end())
            checks.push_back(c);
    };
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (form.isAncestorOf(w))
            take(w);
    for (const QWidget* w : form.findChildren<QWidget*>())
        take(w);
    for (entry_check* c : checks)
        if (!c->box()->isHidden() && !c->refusal().isEmpty())
            return c;
    return nullptr;
}

bool entries_pass(const QWidget& form) {
    entry_check* refused = first_refused_entry(form);
    if (!refused)
        return true;
    refused->refuse(refused->refusal());
    return false;
}

void offer_only(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
}

}  // namespace ui
