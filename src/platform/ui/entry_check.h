#pragma once

// The checks a box runs as the focus leaves it (an entry of its list, a
// length, a date's form, a range), kept with the box so that a save, a delete
// or a computation runs them all again before it reads anything. A mouse
// click on a save button straight from a refused box would otherwise show
// the box's notice and then write what the box refused.
//
//     ui::check_on_leave(mtitle, [this] { return mtitle->text().size() > 10 ? too_long : QString(); },
//                        notice);                       // checked when left ...
//     ...
//     if (!ui::entries_pass(*this))                     // ... and again at the save
//         return;                                       // first refusing box: notice, focus
//
// The drop-downs (data_combo) and the date boxes carry their check already.

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QFocusEvent;
class QWidget;

namespace ui {

// What a drop-down (a box or a grid cell) takes from the user, as its Part
// states it:
// - picked: an entry of the list, picked or typed (typed_entry.h: its name,
//   either letter form, or its code), taken as the entry picked; or the
//   value the form put in the box;
// - exact_name: the text of an entry, typed or picked, a typed one taken as
//   that entry picked;
// - free_text: any text, the list only offering entries (a search may then
//   look for the entries that contain it).
// The empty text always passes. No rule ever completes a typed prefix into
// an entry.
enum class entry_rule { picked, exact_name, free_text };

// One box's check, attached to the box as its child.
class entry_check : public QObject {
public:
    // The notice refusing the box's present text; empty when it passes.
    using refusal_of = std::function<QString()>;
    using notice_of = std::function<void(const QString&)>;

    // `on_leave`: the check also runs when the focus leaves the box for
    // another control (a box that checks itself on leaving says false).
    entry_check(QWidget* box, refusal_of refusal, notice_of notice, bool on_leave);

    QWidget* box() const;
    // The refusal of the box as it stands; a disabled box passes.
    QString refusal() const;
    // Shows the notice and puts the focus back into the box, bringing its
    // tab to the front.
    void refuse(const QString& notice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    refusal_of refusal_;
    notice_of notice_;
    bool refusing_ = false;
};

// Whether a focus loss is the user leaving a box for another control of the
// same form: not the focus leaving with the window (to a notice box, a menu
// or a list's popup).
bool leaves_for_another_control(const QFocusEvent* event);

// Gives `box` a check run when it is left and again by entries_pass.
entry_check* check_on_leave(QWidget* box, entry_check::refusal_of refusal, entry_check::notice_of notice);
// The check attached to `box`, null when it has none.
entry_check* entry_check_of(const QWidget* box);

// The first box under `form`, in the form's order (its focus chain), whose
// check refuses its text; null when every box passes.
entry_check* first_refused_entry(const QWidget& form);
// Runs every box's check again, in the form's order: the first box that
// refuses gets its notice and the focus. False when one refused; the caller
// then reads and writes nothing.
bool entries_pass(const QWidget& form);

// Makes an editable plain combo box a free-text box that only offers its
// list: Qt's own completer, which completes a typed prefix inline into the
// first entry that begins with it, is removed, and a typed text never adds an
// entry. What was typed stays as typed until an entry is picked.
void offer_only(QComboBox* box);

}  // namespace ui
