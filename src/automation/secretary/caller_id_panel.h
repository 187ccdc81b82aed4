#pragma once

#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"

#include <QFrame>
#include <QString>
#include <functional>

class QLineEdit;

namespace db {
class connection;
}
namespace ui {
class data_combo;
class report_form;
}  // namespace ui

namespace automation {

// What the register asks of the program around it: the card rights (the
// enabled state of a main-window menu item) and the messages. Empty members
// take the program's own.
struct caller_id_hooks {
    std::function<bool(const QString&)> menu_enabled;
    browse::prompts ask;
};

// The panel SSPanel3 that gives a call's number to a partner: hidden until a
// call without partner is chosen, then its partner box takes the focus, and
// leaving the box with a partner taken from the list asks and stores the
// number. Nothing is stored without that partner and a yes.
class number_panel : public QFrame {
public:
    // The numbers go to the partners of `company`.
    number_panel(ui::report_form& form, int company, caller_id_hooks hooks, QWidget* parent = nullptr);

    ui::data_combo* person_list1 = nullptr;
    QLineEdit* mperson_code1 = nullptr;
    QLineEdit* mperson_name1 = nullptr;

    // m_update: the current call's number offered to a partner, or the
    // refusal of it.
    void offer_current_call();
    // The panel shown for `tel`, its partner box empty and focused.
    void open(const QString& tel);
    // Leaving the partner box: the refusal, or the question and the save;
    // the panel is hidden in every case.
    void left();
    // F9 in the partner box: the list read again and narrowed to the words
    // typed, or shown whole for an empty text.
    void narrow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QStringList> partner_rows();
    ui::report_form& form_;
    int company_;
    caller_id_hooks hooks_;
    QString tel_;
    text_input::text_filter narrowing_;
    bool leaving_ = false;
};

}  // namespace automation
