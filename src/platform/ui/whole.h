#pragma once

// A widget that an event filter or a slot meets may be in destruction: Qt's
// destructors still send events (the focus given up, the window closed, the
// children going) once the widget's own classes are gone and only a QWidget
// or a QObject is left of it. Reaching it then as what it was (a QLineEdit's
// text, a QMdiArea's viewport, a drop-down's list) is a member call on an
// object that is no longer there. A filter or a slot reaches the widget it
// watches only through these: null from the moment its destruction has gone
// past T's own destructor.
//
//     if (QLineEdit* box = ui::whole<QLineEdit>(watched); box && box == box_)
//         box->setAlignment(...);
//
//     ui::whole_pointer<QMdiArea> client_;   // in place of QPointer<QMdiArea>
//     if (QMdiArea* area = client_.get()) ...
//
// A dynamic_cast is defined while an object is destroyed and answers with
// what is left of it, so T needs no meta-object of its own.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

template <class T>
T* whole(QObject* object) {
    return dynamic_cast<T*>(object);
}

template <class T>
const T* whole(const QObject* object) {
    return dynamic_cast<const T*>(object);
}

// A guarded pointer that hands out the object only while it is whole as a T
// (QPointer<T> hands out a T that may be half destroyed).
template <class T>
class whole_pointer {
public:
    whole_pointer() = default;
    whole_pointer(T* object) : object_(object) {}
    whole_pointer& operator=(T* object) {
        object_ = object;
        return *this;
    }
    T* get() const { return whole<T>(object_.data()); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> object_;
};

// Runs `run` each time the focus leaves one of `areas` (a grid and its
// editors), once however many it leaves, while `owner` is whole: the focus
// given up as the owner is destroyed reaches none of its members.
//
//     ui::when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_totals(); });
void when_focus_leaves(QObject* owner, std::function<bool()> owner_whole, std::vector<QWidget*> areas,
                       std::function<void()> run);

template <class Owner>
void when_focus_leaves(Owner* owner, std::vector<QWidget*> areas, std::function<void()> run) {
    QObject* object = owner;
    when_focus_leaves(
        object, [object] { return whole<Owner>(object) != nullptr; }, std::move(areas), std::move(run));
}

}  // namespace ui
