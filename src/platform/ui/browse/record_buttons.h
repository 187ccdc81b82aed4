#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>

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

    void apply(const button_states& states) const;
    // Clicks go to the controller; its button states come back here.
    void connect_to(browse_controller& controller) const;
};

}  // namespace browse
