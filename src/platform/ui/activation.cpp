#include "platform/ui/activation.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// One per form: the form's steps and whether it is active as the rule sees it.
class activation_watch : public QObject {
public:
    explicit activation_watch(QWidget* form) : QObject(form), form_(form) {
        setObjectName(QStringLiteral("activation_watch"));
        form->installEventFilter(this);
        follow_frame();
    }

    static activation_watch* of(QWidget* form) {
        for (QObject* child : form->children())
            if (auto* w = dynamic_cast<activation_watch*>(child))
                return w;
        return new activation_watch(form);
    }

    std::vector<std::function<void()>> on_activate;
    std::vector<std::function<void()>> on_deactivate;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != form_)
            return false;
        switch (event->type()) {
        case QEvent::ParentChange:
            // A form placed in its child window after it was made (or a page
            // inside such a form) finds the frame now.
            follow_frame();
            break;
        case QEvent::Show:
            follow_frame();
            if (!opened_) {
                // Opening is an activation, whether or not the window system
                // has made the window active yet (its child window may have
                // been made the active one already, as it was shown).
                opened_ = true;
                if (!active_)
                    activate();
            } else {
                settle();
            }
            break;
        case QEvent::WindowActivate:
            // The window came to the front (after it went behind another):
            // the area's active child window, or the window standing alone,
            // is activated again.
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            settle();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool frame_active() const { return !frame_ || (frame_->windowState() & Qt::WindowActive); }
    // With no window of the program active at all (nothing has been brought
    // to the front yet) the child window's own state decides.
    bool active_now() const {
        return form_->isVisible() && frame_active() && (form_->isActiveWindow() || !QApplication::activeWindow());
    }

    void activate() {
        active_ = true;
        ++count;
        // A step may add another step: the list is walked by position.
        for (std::size_t i = 0; i < on_activate.size(); ++i)
            on_activate[i]();
    }
    void deactivate() {
        active_ = false;
        for (std::size_t i = 0; i < on_deactivate.size(); ++i)
            on_deactivate[i]();
    }
    // Follows the state the window is in now.
    void settle() {
        const bool now = active_now();
        if (now && !active_)
            activate();
        else if (!now && active_)
            deactivate();
    }

    void follow_frame() {
        QMdiSubWindow* frame = nullptr;
        for (QWidget* w = form_->parentWidget(); w && !frame; w = w->parentWidget())
            frame = qobject_cast<QMdiSubWindow*>(w);
        if (frame == frame_)
            return;
        if (frame_)
            QObject::disconnect(frame_, nullptr, this, nullptr);
        frame_ = frame;
        if (!frame)
            return;
        QObject::connect(frame, &QMdiSubWindow::windowStateChanged, this,
                         [this](Qt::WindowStates before, Qt::WindowStates now) {
                             if ((now & Qt::WindowActive) != (before & Qt::WindowActive))
                                 settle();
                         });
    }

    QWidget* form_;
    QPointer<QMdiSubWindow> frame_;
    bool opened_ = false;
    bool active_ = false;
};

}  // namespace

void on_activation(QWidget* form, std::function<void()> activated) {
    activation_watch::of(form)->on_activate.push_back(std::move(activated));
}

void on_deactivation(QWidget* form, std::function<void()> deactivated) {
    activation_watch::of(form)->on_deactivate.push_back(std::move(deactivated));
}

int activation_count(const QWidget* form) {
    int most = 0;
    if (form)
        for (const QObject* o : form->findChildren<QObject*>())
            if (auto* w = dynamic_cast<const activation_watch*>(o))
                most = std::max(most, w->count);
    return most;
}

}  // namespace ui
