#include "startup/forms/show_form.h"

#include "platform/ui/application.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace startup {

void register_builtin_forms();  // dialogs.cpp

namespace {

struct registered {
    form_kind kind;
    form_factory make;
};

struct loaded {
    QString name;
    QPointer<QWidget> form;
};

struct registry {
    QMap<QString, registered> forms;
    std::vector<loaded> load_order;
    QPointer<QMdiArea> area;
    modal_runner runner;

    void prune() {
        std::erase_if(load_order, [](const loaded& l) { return l.form.isNull(); });
    }
};

registry& the_registry() {
    // Left alive to the end of the process: forms may still be destroyed
    // after static destruction has begun.
    static registry* r = new registry;
    static bool builtins_registered = false;
    if (!builtins_registered) {
        builtins_registered = true;
        register_builtin_forms();
    }
    return *r;
}

const char* const tag_property = "Tag";

// Ends a local event loop when the form it watches is hidden or destroyed.
class close_watcher : public QObject {
public:
    close_watcher(QWidget* form, QEventLoop* loop) : QObject(form), loop_(loop) {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            loop_->quit();
        return QObject::eventFilter(watched, event);
    }
    ~close_watcher() override { loop_->quit(); }

private:
    QEventLoop* loop_;
};

void run_modal(QWidget* form) {
    registry& r = the_registry();
    QPointer<QWidget> guard(form);
    if (r.runner) {
        form->show();
        r.runner(form);
        if (guard && guard->isVisible())
            guard->close();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    auto* watcher = new close_watcher(form, &loop);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    loop.exec();
    if (guard)
        delete watcher;
}

// Whether a child window of the area is shown maximized: a window opened
// then opens maximized too, as the area shows its windows.
bool area_shows_maximized(const QMdiArea* area) {
    for (const QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible() && sub->isMaximized())
            return true;
    return false;
}

// Makes a child window the area's active one, on top of the others, with
// the focus in it. The click or key that opened it is still being handled
// (a tree's click ends after its window opened, and may give the focus back
// to the tree's own window): once it is, the window is brought to the front
// again unless the user opened another one meanwhile or the opener itself
// was chosen again.
void bring_to_front(QMdiArea* area, QMdiSubWindow* sub) {
    static unsigned turn = 0;
    const unsigned mine = ++turn;
    QPointer<QMdiSubWindow> before = area->activeSubWindow();
    auto front = [area, sub] {
        if (sub->isMinimized())
            sub->showNormal();
        area->setActiveSubWindow(sub);
        sub->raise();
        if (QWidget* form = sub->widget(); form && !sub->isAncestorOf(QApplication::focusWidget()))
            form->setFocus();
    };
    front();
    QTimer::singleShot(0, sub, [area = QPointer<QMdiArea>(area), sub, before, mine, front] {
        if (mine != turn || !area || !sub->isVisible() || area->activeSubWindow() == sub)
            return;
        if (area->activeSubWindow() && area->activeSubWindow() != before)
            return;
        front();
    });
}

void show_child(QWidget* form) {
    registry& r = the_registry();
    if (is_marked_resized(form)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (sub && r.area) {
            bring_to_front(r.area, sub);
        } else {
            form->show();
            form->raise();
            form->activateWindow();
        }
        form->setFocus();
        return;
    }
    ui::enlarge_for_zoom(form, login_state().zoom_percent);
    form->setProperty(tag_property, resized_mark);
    if (r.area) {
        // Never smaller than its layout's least size: no box is squeezed
        // below its text, no caption cut, at the size the window opens.
        const QSize size = form->size().expandedTo(form->minimumSizeHint());
        // Where the form's load placed it (screen terms, taken as the area's).
        const QPoint wanted = form->pos();
        const bool maximized = area_shows_maximized(r.area);
        QMdiSubWindow* sub = r.area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(ui::program_icon());
        sub->show();
        // Sized first: the form's (enlarged) size plus the sub-window's frame;
        // then placed, wholly inside the area: where it goes back to when it
        // is shown normal again.
        const QSize frame = sub->size() - form->size();
        if (!sub->isMaximized()) {
            sub->resize(size + frame);
            form->resize(size);
            ui::keep_inside_area(sub, wanted);
        }
        if (maximized && !sub->isMaximized())
            sub->showMaximized();
        bring_to_front(r.area, sub);
    } else {
        form->show();
    }
}

void show_modal(QWidget* form) {
    registry& r = the_registry();
    if (form->isVisible()) {
        // Already open: a form cannot be shown modally twice at once.
        form->raise();
        form->activateWindow();
        return;
    }
    if (r.area && form->parentWidget() != r.area->window()) {
        Qt::WindowFlags flags = form->windowFlags();
        if ((flags & Qt::WindowType_Mask) == Qt::Widget)
            flags |= Qt::Dialog;
        form->setParent(r.area->window(), flags);
    }
    ui::enlarge_for_zoom(form, login_state().zoom_percent);
    QPointer<QWidget> guard(form);
    run_modal(form);
    if (guard)
        unload_form(guard);
}

}  // namespace

void register_form(const QString& name, form_kind kind, form_factory make) {
    the_registry().forms.insert(name, registered{kind, std::move(make)});
}

bool is_registered(const QString& name) {
    return the_registry().forms.contains(name);
}

std::optional<form_kind> kind_of(const QString& name) {
    registry& r = the_registry();
    auto it = r.forms.constFind(name);
    if (it == r.forms.cend())
        return std::nullopt;
    return it->kind;
}

std::vector<QString> registered_forms(form_kind kind) {
    std::vector<QString> names;
    const registry& r = the_registry();
    for (auto it = r.forms.cbegin(); it != r.forms.cend(); ++it)
        if (it->kind == kind && it->make)
            names.push_back(it.key());
    return names;
}

QWidget* loaded_form(const QString& name) {
    registry& r = the_registry();
    r.prune();
    for (const loaded& l : r.load_order)
        if (l.name == name)
            return l.form;
    return nullptr;
}

QWidget* load_form(const QString& name) {
    if (QWidget* form = loaded_form(name))
        return form;
    registry& r = the_registry();
    auto it = r.forms.constFind(name);
    if (it == r.forms.cend() || !it->make)
        return nullptr;
    QWidget* form = it->make();
    if (!form)
        return nullptr;
    if (form->objectName().isEmpty())
        form->setObjectName(name);
    r.load_order.push_back({name, form});
    return form;
}

std::vector<QWidget*> loaded_forms() {
    registry& r = the_registry();
    r.prune();
    std::vector<QWidget*> result;
    for (const loaded& l : r.load_order)
        result.push_back(l.form);
    return result;
}

void unload_form(QWidget* form) {
    if (!form)
        return;
    registry& r = the_registry();
    std::erase_if(r.load_order, [form](const loaded& l) { return l.form == form; });
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        form->hide();
        form->deleteLater();
    }
}

bool is_marked_resized(const QWidget* form) {
    return form && form->property(tag_property).toString() == resized_mark;
}

void show_form(const QString& name, int mode) {
    if (QWidget* form = load_form(name))
        show_form(form, mode);
}

void show_form(QWidget* form, int /*mode*/) {
    if (!form)
        return;
    registry& r = the_registry();
    r.prune();
    const QString name = form->objectName();
    const bool known = std::any_of(r.load_order.begin(), r.load_order.end(),
                                   [form](const loaded& l) { return l.form == form; });
    if (!known)
        r.load_order.push_back({name, form});
    if (kind_of(name) == form_kind::child)
        show_child(form);
    else
        show_modal(form);
}

void init_forms() {
    the_registry();
}

void set_mdi_area(QMdiArea* area) {
    the_registry().area = area;
}

QMdiArea* mdi_area() {
    return the_registry().area;
}

modal_runner set_modal_runner(modal_runner runner) {
    modal_runner old = std::move(the_registry().runner);
    the_registry().runner = std::move(runner);
    return old;
}

void open_help(const QString& caption, const QString& key) {
    help_caption() = caption;
    help_form_name() = key;
    if (is_registered(QStringLiteral("help_system")))
        show_form(QStringLiteral("help_system"));
}

}  // namespace startup
