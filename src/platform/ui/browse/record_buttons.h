#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace browse {

inline const QString first_tip = QStringLiteral("اولين");
inline const QString previous_tip = QStringLiteral("قبلي");
inline const QString next_tip = QStringLiteral("بعدي");
inline const QString last_tip = QStringLiteral("آخرين");
inline const QString append_tip = QStringLiteral("جديد");
inline const QString update_tip = QStringLiteral("ذخيره");
inline const QString cancel_tip = QStringLiteral("برگشت");
inline const QString delete_tip = QStringLiteral("حذف");

// What a user may do with a form's records.
struct record_rights {
    bool change = true;  // new, save and back
    bool remove = true;  // delete
};
// The states less what the rights withhold.
button_states within(button_states states, const record_rights& rights);
// Enables or disables each of `widgets`.
void set_enabled(std::initializer_list<QWidget*> widgets, bool on);

// The eight record buttons of a browsing document form, with the system's
// names and tool tips. The form owns them (they are its children) and keeps
// these pointers as its members m_first ... m_delete.
struct record_buttons {
    QPushButton* m_first = nullptr;
    QPushButton* m_pre = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_append = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;

    // Makes the buttons as children of `parent`, laid out in `row` when given
    // (in the order first, previous, next, last, new, save, cancel, delete).
    static record_buttons make(QWidget* parent, QBoxLayout* row = nullptr);

    // Hands the buttons to a form's members of the same names.
    template <class Form>
    void give_to(Form& form) const {
        form.m_first = m_first;
        form.m_pre = m_pre;
        form.m_next = m_next;
        form.m_last = m_last;
        form.m_append = m_append;
        form.m_update = m_update;
        form.m_cancel = m_cancel;
        form.m_delete = m_delete;
    }

    void apply(const button_states& states) const;
    // Clicks go to the controller; its button states come back here.
    void connect_to(browse_controller& controller) const;
    // The controller's present states within `rights`.
    void apply_within(const browse_controller& controller, const record_rights& rights) const;
    // The buttons connected to the controller and held to `rights` at every
    // change of state, when `form` is shown and each time it or its child
    // window becomes active; `also` (when set) runs after each of these, for
    // the form's other controls that follow the same rights.
    void hold_to_rights(QWidget* form, browse_controller& controller, std::function<record_rights()> rights,
                        std::function<void(const record_rights&)> also = {}) const;
};

}  // namespace browse
